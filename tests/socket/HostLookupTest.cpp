// Which host texts are looked up by name and which are taken as dotted addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "socket/HostLookup.h"

namespace {

struct LookupCase {
    const wchar_t* host;
    HostLookup expected;
};

TEST(HostLookup, OnlyTheThreeSuffixesAnywhereInTheTextMeanANameLookup) {
    const std::vector<LookupCase> cases = {
        {L"example.com", HostLookup::ByName},
        {L"chat.example.net", HostLookup::ByName},
        {L"server.cn", HostLookup::ByName},
        {L"mail.company.org", HostLookup::ByName},  // ".com" inside a longer label
        {L"a.cn.example", HostLookup::ByName},
        {L"example.COM", HostLookup::DottedAddress},  // the test is case-sensitive
        {L"example.org", HostLookup::DottedAddress},
        {L"localhost", HostLookup::DottedAddress},
        {L"127.0.0.1", HostLookup::DottedAddress},
        {L"", HostLookup::DottedAddress},
        {L"com", HostLookup::DottedAddress},
        {L"浏览器.cn", HostLookup::ByName},
    };
    for (size_t row = 0; row < cases.size(); ++row) {
        EXPECT_EQ(cases[row].expected, ChooseHostLookup(cases[row].host)) << "row " << row;
    }
}

}  // namespace

// Every text the uninstaller shows.
#pragma once

constexpr wchar_t kUninstallTitle[] = L"Vyr浏览器卸载程序";
constexpr wchar_t kConfirmText[] =
    L"确定要从这台电脑上卸载Vyr浏览器吗？\n\n将删除Vyr浏览器的程序文件、用户数据和快捷方式；"
    L"您自己放在安装文件夹中的文件会保留。";
constexpr wchar_t kRemovedText[] = L"Vyr浏览器已从这台电脑上卸载。";
constexpr wchar_t kBrowserRunningText[] =
    L"Vyr浏览器正在运行，无法卸载。\n\n请先关闭Vyr浏览器，然后重新运行卸载程序。没有删除任何文件。";
constexpr wchar_t kPartlyRemovedText[] =
    L"Vyr浏览器没有完全卸载：以下文件正在被使用，已保留在原处：";
constexpr wchar_t kPartlyRemovedAdvice[] = L"请关闭使用这些文件的程序，然后重新运行卸载程序。";
constexpr wchar_t kMoreLeftText[] = L"……以及另外 %u 项";
constexpr wchar_t kNotAnInstallText[] = L"找不到Vyr浏览器的安装文件夹，卸载程序不在安装位置。没有删除任何文件。";
constexpr wchar_t kCopyNotStartedText[] = L"无法启动卸载：不能在临时文件夹中准备卸载程序。没有删除任何文件。";

/*
 * Gives an owner-drawn box the accessible role and state of a check box through the annotation
 * services. CheckBoxAnnotation creates the services object and registers a CheckBoxPropServer for
 * the box's client object under the role and state properties. It clears that registration on
 * Detach or on destruction. The server answers each query by reading the box window again, and
 * AnnounceStateChange only raises the event that makes clients ask again.
 */
#include "ui/CheckBoxAccessibility.h"

#include <iterator>
#include <new>

namespace {

// Attach and Detach pass this same list, so clearing removes exactly the properties that were set.
const MSAAPROPID kAnnotatedProperties[] = {PROPID_ACC_ROLE, PROPID_ACC_STATE};

// Answers role and state of one box window; the box's state is read at each request, so it
// is current after every toggle without telling the services again.
class CheckBoxPropServer final : public IAccPropServer {
public:
    explicit CheckBoxPropServer(HWND box) : box_(box) {}

    HRESULT WINAPI QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IAccPropServer) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IAccPropServer*>(this);
        AddRef();
        return S_OK;
    }
    ULONG WINAPI AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG WINAPI Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT WINAPI GetPropValue(const BYTE*, DWORD, MSAAPROPID property, VARIANT* value, BOOL* hasProperty) override {
        if (!value || !hasProperty) return E_POINTER;
        value->vt = VT_EMPTY;  // what VariantInit does, without importing oleaut32 for it
        *hasProperty = FALSE;
        // Any other property gets S_OK with hasProperty FALSE and an empty value, which tells the
        // caller this server has nothing for it.
        if (property != PROPID_ACC_ROLE && property != PROPID_ACC_STATE) return S_OK;
        value->vt = VT_I4;
        value->lVal = static_cast<LONG>(property == PROPID_ACC_ROLE ? ROLE_SYSTEM_CHECKBUTTON
                                                                     : CheckBoxAccState(ReadCheckBoxFacts(box_)));
        *hasProperty = TRUE;
        return S_OK;
    }

private:
    HWND box_;
    // Starts at 1, the reference handed to whoever created the object; Release deletes the object
    // when the count drops to 0.
    LONG references_ = 1;
};

}  // namespace

DWORD CheckBoxAccState(const CheckBoxFacts& facts) {
    // Every box is focusable, and the other bits are added only as the facts say; for example, a
    // checked, hidden box gives FOCUSABLE | CHECKED | INVISIBLE.
    DWORD state = STATE_SYSTEM_FOCUSABLE;
    if (facts.checked) state |= STATE_SYSTEM_CHECKED;
    if (facts.focused) state |= STATE_SYSTEM_FOCUSED;
    if (!facts.visible) state |= STATE_SYSTEM_INVISIBLE;
    if (!facts.enabled) state |= STATE_SYSTEM_UNAVAILABLE;
    return state;
}

CheckBoxFacts ReadCheckBoxFacts(HWND box) {
    CheckBoxFacts facts;
    facts.checked = SendMessageW(box, BM_GETCHECK, 0, 0) != 0;  // drawn ticked for any non-zero value
    facts.focused = GetFocus() == box;
    facts.visible = IsWindowVisible(box) != FALSE;
    facts.enabled = IsWindowEnabled(box) != FALSE;
    return facts;
}

win::ComPtr<IAccPropServer> CreateCheckBoxPropServer(HWND box) {
    return win::ComPtr<IAccPropServer>(new (std::nothrow) CheckBoxPropServer(box));
}

bool CheckBoxAnnotation::Attach(HWND box) {
    // Detaching first clears any earlier registration, so a second Attach moves the annotation
    // instead of leaving the first box annotated too.
    Detach();
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&services))))
        return false;
    services_.reset(services);
    const win::ComPtr<IAccPropServer> server = CreateCheckBoxPropServer(box);
    if (!server || FAILED(services_.get()->SetHwndPropServer(box, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                                       kAnnotatedProperties, static_cast<int>(std::size(kAnnotatedProperties)), server.get(), ANNO_THIS))) {
        // When no server could be registered, the services object is dropped and box_ stays null,
        // so attached() stays false.
        services_.reset();
        return false;
    }
    box_ = box;
    return true;
}

void CheckBoxAnnotation::Detach() {
    if (services_ && box_)
        services_.get()->ClearHwndProps(box_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kAnnotatedProperties, static_cast<int>(std::size(kAnnotatedProperties)));
    services_.reset();
    box_ = nullptr;
}

void CheckBoxAnnotation::AnnounceStateChange() const {
    // box_ holds a window only after a successful Attach, so an unattached box raises nothing.
    if (box_) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, box_, OBJID_CLIENT, CHILDID_SELF);
}

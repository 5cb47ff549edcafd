// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A UI Automation client, as a Windows screen reader is one, for the Windows e2e suite under
// Wine: finds the top-level window with the given title, lists what a client sees in it, and,
// asked to, presses a control at its bounding rectangle with the mouse and lists again,
// reporting the notifications the window raised meanwhile.
//
//   uia_client TITLE [--press NAME [--wait SECONDS]]
//
// One line per element (in the window's subtree, the window first), per notification and per
// phase, tab-separated, in UTF-8:
//
//   element <control type id> <name> <left>,<top>,<right>,<bottom>
//   unwatched <HRESULT>     (the client cannot watch notifications here)
//   pressed <x>,<y>
//   notification <kind> <processing> <text> <activity id>
//
// After --press, the elements are listed once more when a notification came or the wait ended.
// Exit status 0 when everything asked for could be done, 1 otherwise (with the reason on
// stderr). Needs IUIAutomation5 (Windows 10 1709; Wine 10 has it).
#include <windows.h>

#include <shellapi.h>
#include <uiautomationclient.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

std::mutex outputLock;

std::string Utf8(const wchar_t* text, int length = -1) {
    if (text == nullptr) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0 && !out.empty()) {
        out.pop_back(); // the terminating zero
    }
    return out;
}

std::string Utf8(BSTR text) {
    return text == nullptr ? std::string() : Utf8(text, static_cast<int>(SysStringLen(text)));
}

void Line(const std::string& line) {
    const std::lock_guard<std::mutex> hold(outputLock);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

[[noreturn]] void Fail(const char* what, HRESULT result) {
    std::fprintf(stderr, "uia_client: %s (0x%08lx)\n", what, static_cast<unsigned long>(result));
    std::exit(1);
}

// A property as the element has it now. IUIAutomationElement::GetCurrentPropertyValue is not
// implemented by Wine; the Ex form is.
VARIANT Property(IUIAutomationElement* element, PROPERTYID id) {
    VARIANT value;
    VariantInit(&value);
    if (FAILED(element->GetCurrentPropertyValueEx(id, TRUE, &value))) {
        VariantInit(&value);
    }
    return value;
}

std::wstring Name(IUIAutomationElement* element) {
    VARIANT value = Property(element, UIA_NamePropertyId);
    std::wstring name;
    if (value.vt == VT_BSTR && value.bstrVal != nullptr) {
        name.assign(value.bstrVal, SysStringLen(value.bstrVal));
    }
    VariantClear(&value);
    return name;
}

long ControlType(IUIAutomationElement* element) {
    VARIANT value = Property(element, UIA_ControlTypePropertyId);
    const long type = value.vt == VT_I4 ? value.lVal : 0;
    VariantClear(&value);
    return type;
}

// Left, top, right, bottom in screen pixels; all zero when the element has no rectangle.
RECT Bounds(IUIAutomationElement* element) {
    RECT rect{};
    VARIANT value = Property(element, UIA_BoundingRectanglePropertyId);
    if (value.vt == (VT_R8 | VT_ARRAY) && value.parray != nullptr) {
        double* numbers = nullptr;
        LONG upper = -1;
        SafeArrayGetUBound(value.parray, 1, &upper);
        if (upper >= 3 &&
            SUCCEEDED(SafeArrayAccessData(value.parray, reinterpret_cast<void**>(&numbers)))) {
            rect.left = static_cast<LONG>(numbers[0]);
            rect.top = static_cast<LONG>(numbers[1]);
            rect.right = static_cast<LONG>(numbers[0] + numbers[2]);
            rect.bottom = static_cast<LONG>(numbers[1] + numbers[3]);
            SafeArrayUnaccessData(value.parray);
        }
    }
    VariantClear(&value);
    return rect;
}

// Lists the window and everything in it; returns the element named `wanted`, if any (the
// caller releases it).
IUIAutomationElement* List(IUIAutomation* automation, IUIAutomationElement* window,
                           const std::wstring& wanted) {
    IUIAutomationCondition* all = nullptr;
    IUIAutomationElementArray* found = nullptr;
    HRESULT result = automation->CreateTrueCondition(&all);
    if (SUCCEEDED(result)) {
        result = window->FindAll(TreeScope_Subtree, all, &found);
        all->Release();
    }
    if (FAILED(result) || found == nullptr) {
        Fail("cannot list the window's elements", result);
    }
    IUIAutomationElement* match = nullptr;
    int count = 0;
    found->get_Length(&count);
    for (int i = 0; i < count; ++i) {
        IUIAutomationElement* element = nullptr;
        if (FAILED(found->GetElement(i, &element)) || element == nullptr) {
            continue;
        }
        const std::wstring name = Name(element);
        const RECT rect = Bounds(element);
        Line("element\t" + std::to_string(ControlType(element)) + "\t" + Utf8(name.c_str()) + "\t" +
             std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
             std::to_string(rect.right) + "," + std::to_string(rect.bottom));
        if (match == nullptr && !wanted.empty() && name == wanted) {
            match = element;
        } else {
            element->Release();
        }
    }
    found->Release();
    return match;
}

// Prints every notification the window raises, from whichever thread UI Automation calls in.
class NotificationPrinter : public IUIAutomationNotificationEventHandler {
public:
    std::atomic<int> received{0};

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IUIAutomationNotificationEventHandler) {
            *object = static_cast<IUIAutomationNotificationEventHandler*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; } // lives on main's stack

    HRESULT STDMETHODCALLTYPE HandleNotificationEvent(IUIAutomationElement*, NotificationKind kind,
                                                      NotificationProcessing processing, BSTR text,
                                                      BSTR activity) override {
        Line("notification\t" + std::to_string(static_cast<int>(kind)) + "\t" +
             std::to_string(static_cast<int>(processing)) + "\t" + Utf8(text) + "\t" +
             Utf8(activity));
        ++received;
        return S_OK;
    }

private:
    std::atomic<ULONG> references_{1};
};

void ClickAt(int x, int y) {
    SetCursorPos(x, y);
    INPUT clicks[2]{};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof(INPUT));
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 2 && argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: uia_client TITLE [--press NAME [--wait SECONDS]]\n");
        return 2;
    }
    const std::wstring title = argv[1];
    const std::wstring press = argc >= 4 ? argv[3] : L"";
    const double wait = argc == 6 ? _wtof(argv[5]) : 10.0;
    LocalFree(argv);

    HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(result)) {
        Fail("CoInitializeEx", result);
    }
    // The newer client object first: only it answers for IUIAutomation2 and on.
    IUIAutomation* automation = nullptr;
    result = CoCreateInstance(CLSID_CUIAutomation8, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IUIAutomation, reinterpret_cast<void**>(&automation));
    if (FAILED(result)) {
        result = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IUIAutomation, reinterpret_cast<void**>(&automation));
    }
    if (FAILED(result)) {
        Fail("no UI Automation client object", result);
    }
    HWND hwnd = FindWindowW(nullptr, title.c_str());
    if (hwnd == nullptr) {
        Fail("no window with that title", E_FAIL);
    }
    IUIAutomationElement* window = nullptr;
    result = automation->ElementFromHandle(hwnd, &window);
    if (FAILED(result) || window == nullptr) {
        Fail("no element for the window", result);
    }

    IUIAutomationElement* target = List(automation, window, press);
    if (!press.empty()) {
        if (target == nullptr) {
            Fail("no element with the name to press", E_FAIL);
        }
        // Where the client cannot watch notifications (Wine 10 has no handler for them), the
        // press goes ahead and says so: the program's own trace shows what it raised.
        NotificationPrinter printer;
        IUIAutomation5* automation5 = nullptr;
        result =
            automation->QueryInterface(IID_IUIAutomation5, reinterpret_cast<void**>(&automation5));
        if (SUCCEEDED(result)) {
            result = automation5->AddNotificationEventHandler(window, TreeScope_Subtree, nullptr,
                                                              &printer);
            if (FAILED(result)) {
                automation5->Release();
                automation5 = nullptr;
            }
        }
        if (automation5 == nullptr) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(result));
            Line(std::string("unwatched\t") + code);
        }
        const RECT rect = Bounds(target);
        const int x = (rect.left + rect.right) / 2;
        const int y = (rect.top + rect.bottom) / 2;
        SetForegroundWindow(hwnd);
        ClickAt(x, y);
        Line("pressed\t" + std::to_string(x) + "," + std::to_string(y));
        for (double waited = 0; waited < wait && printer.received == 0; waited += 0.05) {
            Sleep(50);
        }
        if (automation5 != nullptr) {
            automation5->RemoveNotificationEventHandler(window, &printer);
            automation5->Release();
        }
        target->Release();
        List(automation, window, L"");
    }
    window->Release();
    automation->Release();
    CoUninitialize();
    return 0;
}

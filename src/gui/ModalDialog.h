#pragma once
// Code's hold on widgets: proxies bound by name (a dummy stands in for a
// widget the screen lacks), and the dialogs built on a widget's ModalExt.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/CompositeExts.h"

namespace zubo {

class Screen;

class ProxyWidget {
public:
    ProxyWidget() = default;
    ProxyWidget(Screen& screen, const std::string& name) { Bind(screen, name); }
    ~ProxyWidget();
    ProxyWidget(const ProxyWidget&) = delete;
    ProxyWidget& operator=(const ProxyWidget&) = delete;

    // Looks the widget up; logs " ProxyWidget failed to bind to '%s'" when
    // the screen lacks it.
    void Bind(Screen& screen, const std::string& name);
    // The bound widget, else a dummy made once; none before any Bind.
    Widget* Get();
    // The widget's ModalExt, made when missing.
    ModalExt* Modal();
    bool Bound() const { return widget_ != nullptr; }
    bool IsDummy() const { return widget_ == nullptr && dummy_ != nullptr; }
    const std::string& Name() const { return name_; }

private:
    Screen* screen_ = nullptr;
    std::string name_;
    Widget* widget_ = nullptr;
    unsigned generation_ = 0;
    std::unique_ptr<Widget> dummy_;
};

// Connects the handler to the named widget's button; false when the screen
// has no such widget or it is no button. With an owner, the handler takes
// the place of the one the owner bound to that button before.
bool BindClick(Screen& screen, const std::string& name, ButtonExt::ClickHandler handler,
               const void* owner = nullptr);

class ModalDialog {
public:
    ModalDialog(Screen& screen, const std::string& widgetName);
    virtual ~ModalDialog();
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    virtual void OnShow() {}
    virtual void OnHide() {}

    void Show();
    void Close(int result);
    bool IsShown();
    // The handler hears every close from now on (replacing the previous one).
    void SetResultHandler(ModalExt::ResultHandler handler);
    // A click on the named widget runs the handler; false when it is missing.
    bool BindClick(const std::string& name, ButtonExt::ClickHandler handler);
    Widget* GetWidget() { return proxy_.Get(); }
    Screen& GetScreen() const { return screen_; }

protected:
    Screen& screen_;
    ProxyWidget proxy_;

private:
    int resultConnection_ = 0;
    int hideConnection_ = 0;
    ModalExt* connectedTo_ = nullptr;
};

// The screen's own message box: "MessageBox" with "MessageBoxText",
// "MessageBoxOk" (result 0) and "MessageBoxCancel" (result 1).
class MessageBox : public ModalDialog {
public:
    explicit MessageBox(Screen& screen);
    void ShowMessage(const std::string& text, ModalExt::ResultHandler handler = nullptr);
    std::string Text();

private:
    ProxyWidget text_;
};

}  // namespace zubo

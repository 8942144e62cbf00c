/*
 * Gives code a hold on screen widgets by name, and builds modal dialogs on that hold. A
 * ProxyWidget remembers a screen, a name and the screen's generation; whenever the generation has
 * moved it looks the name up again, and when nothing is found it hands out a dummy made once.
 * ModalDialog reaches its ModalExt through a proxy, connects OnHide to every result and keeps one
 * replaceable result handler, disconnecting them only from the ModalExt it connected to.
 * MessageBox binds its text and two buttons by name and shows a message with an optional handler
 * that hears only that message's close.
 */
#include "gui/ModalDialog.h"

#include "diagnostics/Log.h"
#include "gui/Screen.h"

namespace zubo {

// ---------------------------------------------------------------- ProxyWidget

ProxyWidget::~ProxyWidget() = default;

void ProxyWidget::Bind(Screen& screen, const std::string& name) {
    screen_ = &screen;
    name_ = name;
    // With the generation recorded now, Get looks the name up again only after the screen's
    // widgets have changed.
    generation_ = screen.Generation();
    widget_ = screen.FindWidget(name);
    if (!widget_) Log::Message(" ProxyWidget failed to bind to '%s'", name.c_str());
}

Widget* ProxyWidget::Get() {
    if (!screen_) return nullptr;
    // Widgets have gone since the last look (a removal or a reload): look
    // the name up again rather than hold a widget that is no more.
    if (generation_ != screen_->Generation()) {
        generation_ = screen_->Generation();
        widget_ = screen_->FindWidget(name_);
    }
    if (widget_) return widget_;
    // The dummy is named after the widget plus "_DUMMY" and is on no widget list, so
    // Screen::SetFocus refuses it.
    if (!dummy_) dummy_ = std::make_unique<Widget>(screen_, name_ + "_DUMMY");
    return dummy_.get();
}

ModalExt* ProxyWidget::Modal() {
    if (!screen_) {
        Log::Message("Proxy widget has no widget; likely attempted to be used before Bind attempt.");
        return nullptr;
    }
    Widget* widget = Get();
    if (ModalExt* modal = widget->Get<ModalExt>()) return modal;
    // A widget, real or dummy, without a ModalExt gets one added here; the only early null return
    // is before any Bind.
    return static_cast<ModalExt*>(widget->AddExtension(std::make_unique<ModalExt>(*widget)));
}

bool BindClick(Screen& screen, const std::string& name, ButtonExt::ClickHandler handler, const void* owner) {
    Widget* widget = screen.FindWidget(name);
    ButtonExt* button = widget ? widget->Get<ButtonExt>() : nullptr;
    if (!button) return false;
    button->SetClickHandler(owner, std::move(handler));
    return true;
}

// ---------------------------------------------------------------- ModalDialog

ModalDialog::ModalDialog(Screen& screen, const std::string& widgetName) : screen_(screen) {
    proxy_.Bind(screen, widgetName);
    if (ModalExt* modal = proxy_.Modal()) hideConnection_ = modal->OnResult([this](int) { OnHide(); });
    // Which ModalExt got the connections is kept so the destructor and SetResultHandler can tell
    // whether the widget was replaced since.
    connectedTo_ = proxy_.Modal();
}

ModalDialog::~ModalDialog() {
    // The connections go with the dialog, unless the widget went first.
    if (ModalExt* modal = proxy_.Modal(); modal && modal == connectedTo_) {
        modal->DisconnectResult(hideConnection_);
        if (resultConnection_) modal->DisconnectResult(resultConnection_);
    }
}

void ModalDialog::Show() {
    ModalExt* modal = proxy_.Modal();
    if (!modal || modal->IsShown()) return;
    modal->Show();
    OnShow();
}

void ModalDialog::Close(int result) {
    if (ModalExt* modal = proxy_.Modal()) modal->Close(result);
}

bool ModalDialog::IsShown() {
    ModalExt* modal = proxy_.Modal();
    return modal && modal->IsShown();
}

void ModalDialog::SetResultHandler(ModalExt::ResultHandler handler) {
    ModalExt* modal = proxy_.Modal();
    if (!modal) return;
    // The previous handler is removed only from the ModalExt it was connected to; the new one is
    // connected to whatever Modal returns now.
    if (resultConnection_ && modal == connectedTo_) modal->DisconnectResult(resultConnection_);
    resultConnection_ = modal->OnResult(std::move(handler));
    connectedTo_ = modal;
}

namespace {
// The button Return presses: the dialog's first one that accepts, says yes
// or OK, or goes back to the game.
bool Accepts(const std::string& name) {
    const auto endsWith = [&name](const std::string& end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    // "MessageBoxOk" qualifies through its "Ok" ending, "MessageBoxCancel" through none of these,
    // so in a message box Return presses OK.
    return name.find("Accept") != std::string::npos || name.find("Apply") != std::string::npos ||
           endsWith("Yes") || endsWith("Ok") || endsWith("Return") || endsWith("ReturnButton");
}
}  // namespace

bool ModalDialog::BindClick(const std::string& name, ButtonExt::ClickHandler handler) {
    if (!zubo::BindClick(screen_, name, std::move(handler))) return false;
    ModalExt* modal = proxy_.Modal();
    // The first qualifying button bound wins, since a dialog that already has an accept action
    // keeps it.
    if (modal && !modal->HasAcceptAction() && Accepts(name)) {
        Screen* screen = &screen_;
        modal->SetAcceptAction([screen, name] {
            // The button is looked up again each time Return is pressed, so a reloaded screen's
            // new button is the one clicked.
            Widget* widget = screen->FindWidget(name);
            if (ButtonExt* button = widget ? widget->Get<ButtonExt>() : nullptr) button->RunClick();
        });
    }
    return true;
}

// ---------------------------------------------------------------- MessageBox

MessageBox::MessageBox(Screen& screen) : ModalDialog(screen, "MessageBox") {
    text_.Bind(screen, "MessageBoxText");
    BindClick("MessageBoxOk", [this](Widget&) { Close(ModalExt::kOk); });
    BindClick("MessageBoxCancel", [this](Widget&) { Close(ModalExt::kCancel); });
}

void MessageBox::ShowMessage(const std::string& text, ModalExt::ResultHandler handler) {
    // The log tells what the player was told.
    Log::Message("Message to the player: %s", text.c_str());
    if (Widget* widget = text_.Get())
        if (TextExt* label = widget->Get<TextExt>()) label->SetText(text);
    ModalExt* modal = proxy_.Modal();
    if (handler && modal) {
        const int id = modal->OnResult(std::move(handler));
        // The handler is disconnected once the dialog closes, so it hears this message's result
        // only, not later ones.
        modal->WhenClosed([modal, id] { modal->DisconnectResult(id); });
    }
    Show();
}

std::string MessageBox::Text() {
    Widget* widget = text_.Get();
    TextExt* label = widget ? widget->Get<TextExt>() : nullptr;
    return label ? label->Text() : std::string();
}

}  // namespace zubo

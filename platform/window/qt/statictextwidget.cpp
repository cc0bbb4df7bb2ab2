/*
 * Shows a plain-text label or draws a group box for static controls. A label keeps the platform
 * text with its tilde marker, and showText builds the displayed Qt text from it. When the label
 * has a mnemonic, showText looks for the next focusable sibling to act as its buddy, trying again
 * on polish or show because later siblings may not exist yet. A group box only keeps its title and
 * paints it over its frame.
 */
#include "platform/window/qt/statictextwidget.h"

#include "platform/base/iexception.h"

#include <QEvent>
#include <QPainter>

namespace platform::window {

namespace {
Qt::Alignment alignmentOf(unsigned long style) {
    // Centre wins over right, and vertical centre wins over bottom; with none of these bits set
    // the text goes top-left.
    Qt::Alignment horizontal = Qt::AlignLeft, vertical = Qt::AlignTop;
    if (style & DT_CENTER)
        horizontal = Qt::AlignHCenter;
    else if (style & DT_RIGHT)
        horizontal = Qt::AlignRight;
    if (style & DT_VCENTER)
        vertical = Qt::AlignVCenter;
    else if (style & DT_BOTTOM)
        vertical = Qt::AlignBottom;
    return horizontal | vertical;
}
} // namespace

StaticTextWidget::StaticTextWidget(QWidget* parent, unsigned long style)
    : QLabel(parent), hasMnemonic(style & DT_MNEMONIC) {
    // Plain text format, so any markup in the text is shown as it stands; the label itself never
    // takes focus.
    setTextFormat(Qt::PlainText);
    setWordWrap(style & DT_WORDBREAK);
    setTextAlignment(style);
    setFocusPolicy(Qt::NoFocus);
}

void StaticTextWidget::setTextAlignment(unsigned long style) {
    setAlignment(alignmentOf(style));
}

void StaticTextWidget::setPlatformText(const IString& newText) {
    text = newText;
    showText();
}

QChar StaticTextWidget::mnemonic() const {
    return hasMnemonic ? mnemonicOf(text) : QChar();
}

void StaticTextWidget::pressMnemonic() {
    // Focus moves to the control after the label, with the shortcut reason.
    if (QWidget* next = nextControl())
        next->setFocus(Qt::ShortcutFocusReason);
}

QWidget* StaticTextWidget::nextControl() const {
    WindowRecord* rec = recordOf(this);
    if (!rec)
        return nullptr;
    bool past = false;
    // Walks the parent's children in order and returns the first sibling after this label that is
    // a child widget accepting focus, or null if there is none.
    for (HWND sibling : childrenOf(rec->parent)) {
        if (sibling == rec->handle) {
            past = true;
            continue;
        }
        QWidget* w = widgetOf(sibling);
        if (past && w && !w->isWindow() && w->focusPolicy() != Qt::NoFocus)
            return w;
    }
    return nullptr;
}

// Qt underlines a label's mnemonic, and answers Alt with its letter, only
// while the label has a buddy; without one the marker is left out.
void StaticTextWidget::showText() {
    QWidget* buddyControl = hasMnemonic ? nextControl() : nullptr;
    if (buddyControl) {
        setText(mnemonicText(text));
        setBuddy(buddyControl);
    } else {
        // Without a buddy only the first tilde is removed, and only when the style asks for a
        // mnemonic.
        QString plain = toQt(text);
        const qsizetype tilde = plain.indexOf(u'~');
        if (hasMnemonic && tilde >= 0)
            plain.remove(tilde, 1);
        setText(plain);
    }
}

bool StaticTextWidget::event(QEvent* event) {
    // The control after the label exists once the dialog is complete.
    if ((event->type() == QEvent::Polish || event->type() == QEvent::Show) && hasMnemonic &&
        !buddy())
        showText();
    return QLabel::event(event);
}

void GroupBoxWidget::setPlatformText(const IString& newText) {
    text = newText;
    update();
}

void GroupBoxWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QString title = toQt(text);
    const QFontMetrics metrics = fontMetrics();
    // With a title, the frame's top moves down half a text line so the title sits across it.
    const int top = title.isEmpty() ? 0 : metrics.height() / 2;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(QRect(0, top, width() - 1, height() - 1 - top));
    if (!title.isEmpty()) {
        // The title box starts 6 pixels in and is 4 pixels wider than the text; it is filled with
        // the window colour to blank out the frame behind it.
        const QRect label(6, 0, metrics.horizontalAdvance(title) + 4, metrics.height());
        painter.fillRect(label, palette().color(QPalette::Window));
        painter.drawText(label, Qt::AlignCenter, title);
    }
}

HWND createStaticControl(const ControlRequest& request) {
    const DialogItem& item = request.item;
    QWidget* widget = nullptr;
    // Only the text and group box primary styles are built; any other style throws with the
    // template line.
    switch (item.style & SS_PRIMARYSTYLES) {
    case SS_TEXT: {
        auto* label = new StaticTextWidget(request.parentWidget, item.style);
        label->setPlatformText(item.text);
        widget = label;
        break;
    }
    case SS_GROUPBOX: {
        auto* box = new GroupBoxWidget(request.parentWidget);
        box->setPlatformText(item.text);
        widget = box;
        break;
    }
    default:
        throw IInvalidParameter((IString("Line ") + IString(item.line) +
                                 ": this kind of static control is not supported.")
                                    .c_str());
    }
    widget->setGeometry(request.geometry);
    widget->setFont(request.font);
    // Drawn behind the controls that follow it.
    if (dynamic_cast<GroupBoxWidget*>(widget))
        widget->lower();
    return registerWindow(widget, {item.id, request.frame, request.frame, WC_STATIC, item.style});
}

// ---- The calls on a static text ----

HWND createStaticText(const WindowInfo& info, const IRectangle& rect) {
    return newControl(info, WC_STATIC, rect,
                      [&](QWidget* parent) { return new StaticTextWidget(parent, info.style); });
}

void setTextAlignment(HWND text, unsigned long alignmentBits) {
    onGui([&] {
        constexpr unsigned long alignment = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM;
        WindowRecord* rec = record(text);
        auto* w = widgetAs<StaticTextWidget>(text);
        if (!rec || !w)
            return;
        // The four alignment bits are cleared and the new bits ORed in, keeping the other style
        // bits; the widget then realigns from the whole style.
        rec->style = (rec->style & ~alignment) | alignmentBits;
        w->setTextAlignment(rec->style);
    });
}

} // namespace platform::window

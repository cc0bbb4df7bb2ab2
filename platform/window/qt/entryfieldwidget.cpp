/*
 * Builds the Qt line edit behind an entry field from its style bits, and reports its text changes
 * and focus changes to its owner. QLineEdit's maximum length is kept at the larger of the field's
 * limit and its current text length. That way the program's texts stay whole while typing is held
 * to the limit. Template items come through createEntryFieldControl and program calls through
 * createEntryField. Both grow the widget's rectangle by outerMargins after placing it. The limit
 * queries answer 0 or false through askWidget's fallback.
 */
#include "platform/window/qt/entryfieldwidget.h"

#include "platform/window/qt/guicall.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace platform::window {

EntryFieldWidget::EntryFieldWidget(QWidget* parent, unsigned long style) : QLineEdit(parent) {
    // ES_RIGHT is tested first, so it wins when both alignment bits are set; with neither, Qt's
    // default alignment stays.
    if (style & ES_RIGHT)
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (style & ES_CENTER)
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setReadOnly(style & ES_READONLY);
    setFrame(style & ES_MARGIN);
    if (style & ES_UNREADABLE)
        setEchoMode(QLineEdit::Password);
    setFocusPolicy(focusPolicyFor(style));
    // Applies the default limit of 32 before any text is set.
    fitMaxLength();
    // Only user edits recompute here; if the user shortens a 40-character text set by the program
    // to 35, the maximum drops to 35.
    connect(this, &QLineEdit::textEdited, this, [this] { fitMaxLength(); });
    connect(this, &QLineEdit::textChanged, this, [this] {
        // With no handle yet for the widget, the change is not reported.
        if (const HWND handle = handleOf(this))
            guarded([&] { notifyOwner(handle, EN_CHANGE); });
    });
    notifyFocusChanges(this, EN_SETFOCUS, EN_KILLFOCUS);
}

void EntryFieldWidget::setPlatformText(const IString& text) {
    const QString qtext = toQt(text);
    // The maximum must grow before setText, since QLineEdit cuts text longer than its maximum
    // length: limit 32 and a 50-character text give a maximum of 50.
    setMaxLength(static_cast<int>(std::max<qsizetype>(textLimit, qtext.size())));
    setText(qtext);
    // Puts the cursor at the start, so the beginning of a long text is what shows.
    setCursorPosition(0);
}

void EntryFieldWidget::setLimit(unsigned long characters) {
    textLimit = characters;
    fitMaxLength();
    // The size hint depends on the limit, so layouts must ask again.
    updateGeometry();
}

void EntryFieldWidget::fitMaxLength() {
    setMaxLength(static_cast<int>(std::max<qsizetype>(textLimit, QLineEdit::text().size())));
}

QMargins EntryFieldWidget::outerMargins() const {
    if (!hasFrame())
        return QMargins();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    // The line edit keeps 2 pixels beside its text and 1 above and below.
    return QMargins(frame + 2, frame + 1, frame + 2, frame + 1);
}

QSize EntryFieldWidget::minimumSizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    // The wider of the average and the digit width, so digits always fit.
    const int perCharacter =
        std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
    const QMargins margins = textMargins();
    // The line edit's own margins of 2 pixels a side, and room for the cursor.
    const int width = perCharacter * static_cast<int>(std::min<unsigned long>(textLimit, 1000)) +
                      4 + 1 + margins.left() + margins.right();
    const int height = metrics.height() + 2 + margins.top() + margins.bottom();
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The style adds its frame around this content size.
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

HWND createEntryFieldControl(const ControlRequest& request) {
    const DialogItem& item = request.item;
    auto* widget = new EntryFieldWidget(request.parentWidget, item.style);
    // The request's rectangle is where the text goes; the frame goes outside it.
    widget->setGeometry(request.geometry.marginsAdded(widget->outerMargins()));
    widget->setFont(request.font);
    widget->setPlatformText(item.text);
    return registerWindow(widget,
                          {item.id, request.frame, request.frame, WC_ENTRYFIELD, item.style});
}

// ---- The calls on an entry field ----

HWND createEntryField(const WindowInfo& info, const IRectangle& rect) {
    return onGui([&] {
        EntryFieldWidget* field = nullptr;
        const HWND handle = newControl(info, WC_ENTRYFIELD, rect, [&](QWidget* parent) {
            return field = new EntryFieldWidget(parent, info.style);
        });
        // The widget is placed by newControl first, then grown around that rectangle.
        field->setGeometry(field->geometry().marginsAdded(field->outerMargins()));
        return handle;
    });
}

void setEntryLimit(HWND field, unsigned long characters) {
    withWidgetAs<EntryFieldWidget>(field, [&](EntryFieldWidget& w) { w.setLimit(characters); });
}

unsigned long entryLimit(HWND field) {
    return askWidget<EntryFieldWidget>(field, 0ul, [](EntryFieldWidget& w) { return w.limit(); });
}

bool isEntryWriteable(HWND field) {
    return askWidget<EntryFieldWidget>(field, false,
                                       [](EntryFieldWidget& w) { return !w.isReadOnly(); });
}

} // namespace platform::window

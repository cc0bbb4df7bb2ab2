// Every text of every dialog template of the program fits the control the
// template gives it, in the font "Helv" stands for, at 96 dpi: the width the
// text needs against the room the control draws it in. Margin fields show
// their digits whole, clear of their border.

#include "platform/resources/iresource.h"
#include "platform/window/iframewindow.h"
#include "platform/window/qt/buttonwidgets.h"
#include "platform/window/qt/entryfieldwidget.h"
#include "platform/window/qt/statictextwidget.h"
#include "platform/window/qt/windowbridge.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace platform::window;

namespace {

QString shownText(const IString& text) {
    QString shown = QString::fromLatin1(text.c_str());
    shown.remove(u'~');
    return shown;
}

// The width the control has for its text; nullopt for a control that shows
// no text of its template.
std::optional<int> roomForText(QWidget* w) {
    if (auto* label = dynamic_cast<StaticTextWidget*>(w))
        return label->contentsRect().width();
    if (auto* radio = dynamic_cast<RadioButtonWidget*>(w))
        return settingButtonTextArea(radio).width() - 1; // the focus frame's right edge
    if (auto* box = dynamic_cast<CheckBoxWidget*>(w))
        return settingButtonTextArea(box).width() - 1;
    if (auto* push = dynamic_cast<PushButtonWidget*>(w)) {
        QStyleOptionButton option;
        option.initFrom(push);
        return push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
    }
    return std::nullopt;
}

TEST(TemplateTexts, EveryTextFitsItsControl) {
    ensureApplication();
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96);
    const IResourceLibrary& library = IResourceLibrary::programResources();
    int templates = 0, texts = 0;
    for (ResourceId id = 1; id <= 0xFFFF; ++id) {
        const DialogTemplate* dialog = library.findDialogTemplate(id);
        if (!dialog)
            continue;
        ++templates;
        IFrameWindow frame(id, IFrameWindow::dialogResource);
        const std::vector<HWND> children = childrenOf(frame.handle());
        ASSERT_EQ(children.size(), dialog->items.size()) << "template " << id;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const DialogItem& item = dialog->items[i];
            if (item.text.isEmpty())
                continue;
            ++texts;
            QWidget* w = widgetOf(children[i]);
            SCOPED_TRACE(testing::Message() << "template " << id << ", control " << item.id << " \""
                                            << item.text.c_str() << "\"");
            ASSERT_EQ(QFontInfo(w->font()).family(), "Liberation Sans");
            const std::optional<int> room = roomForText(w);
            ASSERT_TRUE(room) << "a text on a control that has no rule here";
            const double need = QFontMetricsF(w->font()).horizontalAdvance(shownText(item.text));
            EXPECT_LE(std::ceil(need), *room) << "needs " << need << " px";
        }
    }
    EXPECT_EQ(templates, 4);
    EXPECT_GT(texts, 40);
}

// The rows, from the top, in which the image has a dark pixel.
std::vector<int> inkedRows(const QImage& image) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// How many rows the digits take when nothing cuts them.
int digitRows(const QFont& font, const QString& digits) {
    QImage free(200, 100, QImage::Format_RGB32);
    free.fill(Qt::white);
    QPainter painter(&free);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 200, 100), Qt::AlignCenter, digits);
    painter.end();
    return static_cast<int>(inkedRows(free).size());
}

TEST(TemplateTexts, MarginFieldsShowTheirDigitsWholeInsideTheirBorder) {
    ensureApplication();
    const IResourceLibrary& library = IResourceLibrary::programResources();
    const QString digits = "256";
    int fields = 0;
    for (ResourceId id = 1; id <= 0xFFFF; ++id) {
        const DialogTemplate* dialog = library.findDialogTemplate(id);
        if (!dialog)
            continue;
        IFrameWindow frame(id, IFrameWindow::dialogResource);
        const std::vector<HWND> children = childrenOf(frame.handle());
        for (std::size_t i = 0; i < children.size(); ++i) {
            const DialogItem& item = dialog->items[i];
            if (item.windowClass != WC_ENTRYFIELD || !(item.style & ES_MARGIN))
                continue;
            ++fields;
            SCOPED_TRACE(testing::Message() << "template " << id << ", field " << item.id);
            auto* field = dynamic_cast<EntryFieldWidget*>(widgetOf(children[i]));
            ASSERT_NE(field, nullptr);
            field->setPlatformText(IString(digits.toLatin1().constData()));
            const std::vector<int> rows = inkedRows(field->grab().toImage());
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(static_cast<int>(rows.size()), digitRows(field->font(), digits));
            // A clear row between the digits and the border on either side.
            const int border = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            EXPECT_GE(rows.front(), border + 1);
            EXPECT_LE(rows.back(), field->height() - 1 - border - 1);
        }
    }
    EXPECT_EQ(fields, 5);
}

} // namespace

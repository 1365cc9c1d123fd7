// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Captions.h"

#include "state/ScreenRules.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

qreal advanceOf(const QWidget *control, const QFont &font)
{
    return QFontMetricsF(font, control).size(Qt::TextShowMnemonic, captionOf(control)).width();
}

constexpr qreal kStep = 0.25;    // points
constexpr qreal kSmallest = 6.0; // points

// Room for the control's caption at its present width, logical pixels: what its style leaves between its own
// parts (a label's margins, an option's indicator, spacing and label margins, a button's bevel and margin, a
// frame's title inset on both sides).
int captionRoom(const QWidget *control)
{
    const QStyle *style = control->style();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
    if (qobject_cast<const QRadioButton *>(control) || qobject_cast<const QCheckBox *>(control)) {
        // The style's size for no text at all is the indicator, the spacing and the margins it adds to a label.
        QStyleOptionButton opt;
        opt.initFrom(control);
        opt.text = captionOf(control);
        const auto type = qobject_cast<const QRadioButton *>(control) ? QStyle::CT_RadioButton : QStyle::CT_CheckBox;
        return control->width() - style->sizeFromContents(type, &opt, QSize(0, 0), control).width();
    }
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        // A push button's size from its style has a minimum width, so its parts are counted one by one.
        QStyleOptionButton opt;
        opt.initFrom(button);
        int room = button->width() - style->pixelMetric(QStyle::PM_ButtonMargin, &opt, button) -
                   2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, button);
        if (button->autoDefault())
            room -= 2 * style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, &opt, button);
        return room;
    }
    if (const auto *box = qobject_cast<const QGroupBox *>(control)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect frame = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, box);
        const QRect title = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
        return frame.width() - 2 * std::max(title.left() - frame.left(), 0);
    }
    return 0;
}

} // namespace

QString captionOf(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(control))
        return box->title();
    return {};
}

void fitCaptions(std::initializer_list<QWidget *> controls)
{
    const auto fits = [](QWidget *control, qreal points) {
        QFont font = control->font();
        if (font.pointSizeF() <= 0)
            return true;
        font.setPointSizeF(std::min(points, font.pointSizeF()));
        return advanceOf(control, font) <= captionRoom(control);
    };
    qreal largest = 0;
    for (QWidget *control : controls)
        largest = std::max(largest, control->font().pointSizeF());
    // The sizes tried are largest - k quarter points, k = 0 ... steps, none below the smallest. A caption
    // narrows as its font shrinks, so the first k at which every caption fits is found by halving: each size
    // tried lays out every caption afresh, and a font the system has to look for (a size it holds no glyphs
    // for) costs its search at each of them.
    const auto size = [largest](int k) { return largest - k * kStep; };
    const auto allFit = [&](int k) {
        return std::all_of(controls.begin(), controls.end(), [&](QWidget *c) { return fits(c, size(k)); });
    };
    const int steps = largest >= kSmallest ? static_cast<int>(std::floor((largest - kSmallest) / kStep + 1e-9)) : 0;
    int chosen = 0;
    if (!allFit(0)) {
        // allFit(low) is false; allFit(high) is true or high is the last step, which is taken all the same.
        int low = 0;
        int high = steps;
        while (high - low > 1) {
            const int mid = low + (high - low) / 2;
            if (allFit(mid))
                high = mid;
            else
                low = mid;
        }
        chosen = high;
    }
    const qreal points = size(chosen);
    for (QWidget *control : controls) {
        QFont font = control->font();
        if (font.pointSizeF() > points) {
            font.setPointSizeF(points);
            control->setFont(font);
        }
    }
}

QFont windowFont(QFont font)
{
    font.setPointSizeF(rules::kWindowFontPoints);
    return font;
}

} // namespace widgets

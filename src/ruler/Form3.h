// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The ruler window: a borderless, always-on-top strip painted as a scale, moved, stretched and marked.
#pragma once

#include "platform/TwipGeometry.h"
#include "ruler/RulerMarks.h"
#include "ruler/RulerWindow.h"
#include "ruler/ScalePainter.h"
#include "state/Module1.h"
#include "state/Placement.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QPainter;
namespace platform {
struct ScreenMetrics;
using TwipRect = rules::TwipRect;
} // namespace platform

class Form3 final : public QWidget, public RulerMarks, public RulerWindow {
    Q_OBJECT
public:
    // A mark line: a light record drawn above the scale, not a widget (there may be 32 767 of them).
    // Twips from the window's top-left corner. Each is derived from its mark, the orientation and the
    // ruler's size; none is stored.
    struct MarkLine {
        float X1 = 0.0f;
        float Y1 = 0.0f;
        float X2 = 0.0f;
        float Y2 = 0.0f;
        bool Visible = false;
    };

    // The desktop outlives the window.
    Form3(Module1 &state, platform::Desktop &desktop, QWidget *parent = nullptr);
    ~Form3() override;

    void MeResize(bool fHorizontal) override;
    // At the start, before the orientation command turns the ruler to `horizontal`: the size of the other
    // orientation, so that the command acts in full.
    void takeOppositeSize(bool horizontal);
    // At the start: the ruler stands in the middle of `screen`, and the boxes follow.
    void centreOn(const platform::TwipRect &screen);
    // The first showing, at the end of the start: the ruler counts as shown, and the scale is prepared
    // (prepareScale).
    void showFirst();
    // Apply: the ruler takes this size and position in twips, is kept in sight, has the boxes written and
    // paints itself.
    void applyGeometry(float width, float height, float left, float top);
    // A unit was chosen: the boxes are written in it and the scale is painted again.
    void unitChanged();
    // Has the window's size and position written into the parameters dialog's four boxes.
    void UpdateMeResize();
    // The accessible name and description follow the orientation, unit, length and zoom: "Горизонтальная
    // линейка" and "Горизонтальная линейка, см, длина 10, масштаб 100 %". Run by UpdateMeResize, and after a
    // change of zoom, which the ruler is not told of otherwise.
    void describeScale();
    // What describeScale gave last; assistive technologies read the ruler's name and description here.
    const QString &scaleName() const { return m_scaleName; }
    const QString &scaleDescription() const { return m_scaleDescription; }
    // Paints the scale now.
    void MePaint();
    // Readies what painting the scale needs the first time (the font, the ruler's own digit glyphs) by
    // painting it once off screen. Meant for right after the first show, while the window manager maps the
    // window: the first frame then reaches the screen sooner than if the paint did it all.
    void prepareScale();
    // Showing shows the grips after the window itself.
    void setVisible(bool visible) override;
    void MeHide() override;
    void MeShow() override;
    void comeBack() override;
    bool rulerShown() const override { return fVisible; }
    bool canHideToTray() const override { return canHide && canHide(); }
    // A ruler with no part on any screen comes onto the nearest one, and the boxes follow; one with some
    // part on a screen stays. Run after every change of the screens, and when the ruler is shown again.
    void bringBackOnScreen();
    // After Apply: a ruler of which not one pixel would show comes onto the nearest screen by as little as
    // keeps one pixel of it there, and the boxes follow. The dialog's own limits let a left edge equal to
    // the screen's width through, which would leave the whole ruler just past the edge.
    void keepInSight();

    // Geometry in twips, exactly as set.
    platform::TwipGeometry &twips() { return *m_twips; }
    const platform::TwipGeometry &twips() const { return *m_twips; }

    // The store's marks were cleared: the template line leaves its design place, the readout hides and
    // empties, and the ruler is painted again.
    void clearMarkLines();
    // The store's marks changed: the ruler paints their lines again once control is back in the event loop.
    void markLinesChanged() { update(); }
    platform::TwipRect twipRect() const override;
    float markOffset(int m) const override;
    // Places the readout against line element `index` (the readout placement rule).
    void placeReadout(int index);
    // Shows mark `index`'s text in the readout, placed against its line; hides it when that line is hidden.
    void showReadout(int index);
    void hideReadout() override;
    // Whether the readout counts as visible (it may be moved out of sight while dragging).
    bool readoutVisible() const;

    // Line element i: 0 is the hidden template; i = 1 ... MetkaCount is mark i's line across the ruler, or,
    // for a pending mark that has not followed the pointer yet, a visible copy of the template.
    MarkLine Line1(int i) const;

    // Whether the notification icon could bring a hidden ruler back; unset, the ruler never hides.
    std::function<bool()> canHide;

    // The design's pointer codes: button 1 left, 2 right, 4 middle; mask 1 Shift, 2 Ctrl, 4 Alt.
    static int buttonCode(Qt::MouseButtons buttons);
    static int modifierMask(Qt::KeyboardModifiers modifiers);

signals:
    // Every signal is delivered by a direct connection and has run when its emit returns, as the nested
    // order of the layout, the hover test and the commands needs.

    // The ruler's geometry in twips, for the dialog's four boxes.
    void geometryShown(float width, float height, float left, float top);
    // The ruler was laid out in this orientation.
    void orientationShown(bool horizontal);
    // The hover test made mark `index` current, or found none (0).
    void markHovered(int index);
    // The pointer and keys ask for a command or a menu.
    void parametersRequested();
    void markEditRequested();
    void fileMenuRequested();
    void metkaMenuRequested();
    void exitRequested();
    // Hiding to the icon: the dialogs hide with the ruler (a hide command; not on minimising), and the icon's
    // menu offers to show it again; showing offers to hide it.
    void dialogsHideRequested();
    void hiddenToTray();
    void shownFromTray();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The scale as it is to be painted now.
    ScaleSpec scaleSpec(const platform::ScreenMetrics &screen) const;
    void Form_Resize();
    // Hides the ruler to the notification icon, with its dialogs (the hide command) or alone (minimising);
    // nothing while no icon could bring it back.
    void hideToTray(bool withDialogs);
    void KeepOnScreen();
    void keyboardOnScreenCheck();
    // Where the window goes to stay within reach: back within the desktop's limits by `reach`, and from
    // there, on no screen, onto the nearest one.
    platform::TwipRect keptOnScreen(rules::Reach reach) const;
    // Moves the window to the place of `r` where that differs from its own, and has the boxes follow.
    void moveBack(const platform::TwipRect &r);
    void MarkHoverTest(float X, float Y);
    void layoutGrips();
    void paintMarkLines(QPainter &painter, const platform::ScreenMetrics &screen);
    // Mark placement with Shift: a pending mark follows the pointer inside the band, a click fixes it.
    void placementStart();
    void placementFollow(float X, float Y);
    void placementFix(float X, float Y);
    void placementCancel();
    void setReadoutPixelPosition(float left, float top);
    bool gripEvent(QWidget *grip, QEvent *event);
    // The pointer in twips relative to the window, from the global position and the pixel position the
    // window was last asked to take: the window manager may move the window after a move request returns,
    // and the local position Qt reports would then lag behind.
    QPointF localTwips(QPointF globalPixels) const;
    // The position Qt reports inside the window, in twips.
    QPointF eventTwips(QPointF localPixels) const;

    Module1 &m_state;
    platform::Desktop &m_desktop;
    platform::TwipGeometry *m_twips = nullptr;
    // Shown, rather than hidden to the icon.
    bool fVisible = false;
    QLabel *Label11 = nullptr; // the mark readout
    QWidget *Image1 = nullptr; // end grip of a horizontal ruler
    QWidget *Image2 = nullptr; // end grip of a vertical ruler
    // Input is ignored while the resize handling corrects the size (the window is disabled meanwhile).
    bool m_correcting = false;
    // The show under way is none the user asked for: it leaves the focus where it is.
    bool m_unasked = false;
    // Pointer state: a stretch with a grip and a drag of the window, from whole twips inside the grip or the
    // window where the press was; and whether the last press had a modifier held.
    bool fSizing = false;
    std::int32_t SizeStartX = 0;
    std::int32_t SizeStartY = 0;
    bool fDragging = false;
    std::int32_t DragStartX = 0;
    std::int32_t DragStartY = 0;
    bool fModifiedClick = false;
    QString m_scaleName;
    QString m_scaleDescription;
    // The numbers' glyphs, rendered on the first paint and kept while the font and the screen stay the same.
    DigitGlyphs m_digitGlyphs;
    // The hidden template line, out of the way at its design place until the marks are cleared.
    MarkLine m_template{5220.0f, 3840.0f, 5220.0f, 5340.0f, false};
};

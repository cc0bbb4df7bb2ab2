#pragma once
// The widget behind a slider (WC_SLIDER), drawn by itself so that it looks
// the same everywhere: arrow buttons at one end, a shaft with the ribbon strip
// from the home position to the arm in the highlight background colour, and
// the arm, which stands on one of the ticks 0 to n-1.
//
// The owner hears SLN_SLIDERTRACK while the user drags the arm and SLN_CHANGE
// once the arm has come to rest on a new tick: after a drag, an arrow button,
// a click on the shaft or a key. The program's own moves tell nobody.

#include "platform/window/qt/controlsupport.h"

#include <QWidget>

namespace platform::window {

class SliderWidget : public QWidget {
public:
    SliderWidget(QWidget* parent, unsigned long style, int ticks);

    int ticks() const { return tickCount; }
    int tick() const { return current; }
    // Beyond the last tick means the last one.
    void setTick(int tick);
    // Where the arm's centre stands for a tick, in the widget.
    int armCentre(int tick) const;
    QRect armRect() const;
    QRect decrementButton() const;
    QRect incrementButton() const;

    // A move of the user's (assistive technology's too): the owner hears of
    // it when the tick changed.
    void userMove(int tick);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Track {
        int first; // the arm's centre at tick 0
        int last;  // at the last tick
    };
    Track track() const;
    QRect shaftRect() const;
    int buttonSize() const;
    int armWidth() const;
    int tickAt(int x) const;
    void notify(unsigned short code);

    unsigned long style;
    int tickCount;
    int current = 0;
    bool dragging = false;
    int dragOffset = 0;
    int tickAtPress = 0;
};

// The template's WC_SLIDER items; the control data gives the ticks.
HWND createSliderControl(const ControlRequest& request);

} // namespace platform::window

#pragma once
// What the control tests share: a resource library whose dialog holds one
// control of each kind, the dialog built from it, and handlers that record
// the notifications they see.

#include "platform/resources/iresource.h"
#include "platform/window/icontrolhandlers.h"
#include "platform/window/iframewindow.h"
#include "platform/window/qt/windowbridge.h"

#include <QWidget>

#include <string>
#include <utility>
#include <vector>

namespace controltest {

// Dialog template 50: radio groups 101-102 and 103-104, check box 105, the
// mnemonic label 106 before entry field 107, read-only field 108, spin
// button 109, slider 110 (ticks 0 to 10), push buttons 1 (default) and 2.
// Strings 107 and 110 are hover texts.
const IResourceLibrary& resources();

// Template 50 as a dialog of the test library.
class Dialog : public IFrameWindow {
public:
    explicit Dialog(unsigned long id = 50);
    QWidget* widget() const { return platform::window::widgetOf(handle()); }
    QWidget* control(unsigned long id) const;
    // Shown, activated and ready for input.
    void showActive();
};

class SelectLog : public ISelectHandler {
public:
    std::vector<unsigned long> ids;

protected:
    Boolean selected(IControlEvent& event) override {
        ids.push_back(event.controlId());
        return true;
    }
};

// "+id" for a gained focus, "-id" for a lost one.
class FocusLog : public IFocusHandler {
public:
    std::vector<std::pair<char, unsigned long>> events;

protected:
    Boolean gotFocus(IControlEvent& event) override {
        events.emplace_back('+', event.controlId());
        return true;
    }
    Boolean lostFocus(IControlEvent& event) override {
        events.emplace_back('-', event.controlId());
        return true;
    }
};

// "up 109", "down 109", "end 109": each notification with its control, in
// the order they came.
class SpinLog : public ISpinHandler {
public:
    std::vector<std::string> log;

protected:
    Boolean arrowUp(IControlEvent& event) override { return note("up", event); }
    Boolean arrowDown(IControlEvent& event) override { return note("down", event); }
    Boolean spinEnded(IControlEvent& event) override { return note("end", event); }

private:
    Boolean note(const char* what, const IControlEvent& event) {
        log.push_back(what + (" " + std::to_string(event.controlId())));
        return true;
    }
};

class SliderLog : public ISliderArmHandler {
public:
    std::vector<unsigned long> changed;
    int moves = 0;

protected:
    Boolean positionChanged(IControlEvent& event) override {
        changed.push_back(event.controlId());
        return true;
    }
    Boolean moving(IControlEvent&) override { return ++moves, true; }
};

} // namespace controltest

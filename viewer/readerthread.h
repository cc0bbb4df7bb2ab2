#pragma once
// The function object a reader thread runs: one member function of the main
// window, called on that window.

#include "platform/base/ithread.h"

class MainWindow;

class ReaderThreadFn : public IThreadFn {
public:
    using Routine = void (MainWindow::*)();
    ReaderThreadFn(MainWindow& window, Routine routine) : window(window), routine(routine) {}
    void run() override { (window.*routine)(); }

private:
    MainWindow& window;
    Routine routine;
};

/*
 * Watches for message boxes from a timer on the user-interface thread. Every 5 ms it records each
 * visible QMessageBox's title and text under a mutex, then answers it. The state is shared so that
 * the lambdas can hold it, and boxes() copies the list under the same mutex.
 */
#include "tests/support/messageboxwatcher.h"

#include "platform/window/guithread.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <mutex>

struct MessageBoxWatcher::State {
    mutable std::mutex mutex;
    std::vector<Box> boxes;
    QTimer* timer = nullptr;
};

MessageBoxWatcher::MessageBoxWatcher() : state(std::make_shared<State>()) {
    platform::runOnGuiThread([s = state] {
        s->timer = new QTimer();
        s->timer->setInterval(5);
        // Holds the state weakly, so the connection does nothing once the state is gone.
        QObject::connect(s->timer, &QTimer::timeout, [weak = std::weak_ptr<State>(s)] {
            auto st = weak.lock();
            if (!st)
                return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible())
                    continue;
                {
                    std::lock_guard lock(st->mutex);
                    st->boxes.push_back(
                        {box->windowTitle().toStdString(), box->text().toStdString()});
                }
                // Clicks the default button if there is one. Otherwise the box is ended with Ok.
                if (QAbstractButton* button = box->defaultButton())
                    button->click();
                else
                    box->done(QMessageBox::Ok);
            }
        });
        s->timer->start();
    });
}

MessageBoxWatcher::~MessageBoxWatcher() {
    platform::runOnGuiThread([s = state] {
        // Deleting the timer on its own thread stops it and breaks its connection.
        delete s->timer;
        s->timer = nullptr;
    });
}

std::vector<MessageBoxWatcher::Box> MessageBoxWatcher::boxes() const {
    std::lock_guard lock(state->mutex);
    return state->boxes;
}

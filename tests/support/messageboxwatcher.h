#pragma once
// Answers the message boxes a test provokes, as a person pressing their
// default button would, and remembers their titles and texts.

#include <memory>
#include <string>
#include <vector>

class MessageBoxWatcher {
public:
    struct Box {
        std::string title;
        std::string text;
    };

    // Starts the window system if needed; watches until destroyed.
    MessageBoxWatcher();
    ~MessageBoxWatcher();
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    // The boxes answered so far (any thread).
    std::vector<Box> boxes() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

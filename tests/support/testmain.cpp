// The tests' entry: the process takes its locale from the environment, as the
// program's application object does, so that a run under LC_ALL=de_DE.UTF-8
// sees the numbers users there would see.

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#pragma once
// The main of a Qt test: a fresh, empty home folder (so the real one is never touched), the
// offscreen application, and a recording message sink so that no message box ever blocks.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "platform/core/messages.h"
#include "platform/qt/application.h"

namespace test_support {

inline platform::RecordingMessageSink& Messages() {
    static platform::RecordingMessageSink sink;
    return sink;
}

inline int RunTests(QObject& tests, int argc, char** argv) {
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    platform::ScopedMessageSink sink(&Messages());
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace test_support

#define QC_TEST_MAIN(TestClass)                           \
    int main(int argc, char** argv) {                     \
        QApplication app(argc, argv);                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);          \
        TestClass tests;                                  \
        return test_support::RunTests(tests, argc, argv); \
    }

#pragma once
// Counting a widget's paints, for tests of what keeps still on screen.
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

// The paint events a widget gets within the time, after those already asked for; -1 when
// those never come. A build may deliver a window's first paint some time after it shows; a
// paint asked for now comes with the pending ones, so once it has come none is left to count.
inline int PaintsWithin(QWidget& widget, int milliseconds) {
    struct Counter : QObject {
        explicit Counter(QWidget& counted) : counted(counted) { counted.installEventFilter(this); }
        ~Counter() override { counted.removeEventFilter(this); }
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
        QWidget& counted;
        int paints = 0;
    } counter(widget);
    widget.update();
    if (!QTest::qWaitFor([&] { return counter.paints > 0; })) return -1;
    counter.paints = 0;
    QTest::qWait(milliseconds);
    return counter.paints;
}

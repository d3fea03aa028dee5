/*
 * Creates the Qt application and platform services, then returns RunProgram's exit code.
 */
#include <QApplication>

#include "platform/qt/qt_services.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    QApplication runtime(argc, argv);
    platform::QtServices services;
    return app::RunProgram();
}

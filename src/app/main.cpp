#include "commandline.h"
#include "contentscommand.h"
#include "mainwindow.h"
#include "signalwatcher.h"
#include "singleinstance.h"
#include "startup.h"
#include "version.h"

#include <QApplication>
#include <QMessageBox>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (ContentsCommand::isRequested(argc, argv)) {
        const QCoreApplication app(argc, argv);
        return ContentsCommand::run(QCoreApplication::arguments());
    }
    QCoreApplication::setApplicationVersion(QStringLiteral(LEXORIN_VERSION));
    if (CommandLine::asksForHelpOrVersion(argc, argv)) {
        const QCoreApplication app(argc, argv);
        CommandLine().answerHelpOrVersion();
    }
    QApplication app(argc, argv);
    CommandLine commandLine;
    commandLine.answerHelpOrVersion();
    const QString book = commandLine.book();
    // A second start ends with a word on its error output, never with a box to click away:
    // whoever started it may be waiting for it to end.
    SingleInstance instance;
    switch (instance.start(book)) {
    case SingleInstance::Outcome::HandedOver:
        return 0;
    case SingleInstance::Outcome::Refused:
        std::fprintf(stderr, "lexorin: %s\n", qPrintable(SingleInstance::refusedMessage()));
        return 1;
    case SingleInstance::Outcome::Unreachable:
        std::fprintf(stderr, "lexorin: %s\n", qPrintable(SingleInstance::unreachableMessage()));
        return 1;
    case SingleInstance::Outcome::Running:
        break;
    }

    if (!loadStyleSheet(app)) {
        QMessageBox::warning(nullptr, QStringLiteral("警告"),
                             QStringLiteral("无法加载样式表，将使用默认外观。\n"
                                            "这可能会影响应用程序的外观，但功能不受影响。"),
                             QMessageBox::Ok, QMessageBox::NoButton);
    }
    applyApplicationFont();

    MainWindow window;
    if (!book.isEmpty())
        window.openAtStart(book);
    QObject::connect(&instance, &SingleInstance::bookHandedOver, &window, &MainWindow::openFromOutside);
    // Logout, kill and Ctrl+C end the reader as its close button does, so the place not yet
    // written and the window's state are saved.
    SignalWatcher endSignals({ SIGTERM, SIGHUP, SIGINT });
    QObject::connect(&endSignals, &SignalWatcher::received, &window, [&window] {
        window.close();
        QCoreApplication::quit();
    });
    window.show();
    return app.exec();
}

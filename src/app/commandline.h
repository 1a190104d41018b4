#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include <QCommandLineParser>
#include <QString>

// What the reader is asked on its command line: the book to open, or its help or version.
// Help and the version need no window system, and QApplication cannot be made without one;
// so they are noticed before any application object exists and answered under a
// QCoreApplication. The books are read once QApplication has taken its own options
// (-platform, -style, ...) out of the arguments.
class CommandLine
{
public:
    // Whether the arguments ask for help or the version, looked at in argv as it stands: an
    // option of its own before any "--". Compacted short options (-hv) are left to the parser.
    static bool asksForHelpOrVersion(int argc, char *argv[]);

    // Reads the application's arguments. Unknown options are reported and passed over, so a
    // desktop or a script that adds one still gets its book opened.
    CommandLine();

    // Prints help or the version and ends the program, if either is asked for.
    void answerHelpOrVersion();
    // The book the window opens: the first one named, as an absolute path; empty when none is.
    QString book() const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
};

#endif

/*
 * Parses the reader's command line with QCommandLineParser in two stages: a raw argv scan for help
 * or version before any application object exists, then a full parse of
 * QCoreApplication::arguments() whose results answer help and version and give the book path.
 */
#include "commandline.h"

#include "contentscommand.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

const char *const HelpAndVersionArguments[] = { "-h", "--help", "-v", "--version" };

}

bool CommandLine::asksForHelpOrVersion(int argc, char *argv[])
{
    // Anything after "--" is a positional argument, even if it is spelled like an option.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        for (const char *option : HelpAndVersionArguments) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

CommandLine::CommandLine()
    : m_help(m_parser.addHelpOption())
    , m_version(m_parser.addVersionOption())
{
    m_parser.setApplicationDescription(QStringLiteral("Lexorin, a reader for plain-text books."));
    // The option name without its leading dashes, "contents", so it is listed in the help text.
    m_parser.addOption({ QString::fromLatin1(ContentsCommand::Option).mid(2),
                         QStringLiteral("Print the contents of a book and exit."), QStringLiteral("file") });
    m_parser.addPositionalArgument(QStringLiteral("book"), QStringLiteral("A text file to open."),
                                   QStringLiteral("[book]"));
    // The error is printed but construction goes on; the options and arguments that were read stay
    // usable.
    if (!m_parser.parse(QCoreApplication::arguments()))
        std::fprintf(stderr, "lexorin: %s\n", qPrintable(m_parser.errorText()));
}

void CommandLine::answerHelpOrVersion()
{
    // showHelp and showVersion both end the process, so nothing after them runs.
    if (m_parser.isSet(m_help))
        m_parser.showHelp();
    if (m_parser.isSet(m_version))
        m_parser.showVersion();
}

QString CommandLine::book() const
{
    const QStringList named = m_parser.positionalArguments();
    // A relative name resolves against the current directory.
    return named.isEmpty() ? QString() : QFileInfo(named.first()).absoluteFilePath();
}

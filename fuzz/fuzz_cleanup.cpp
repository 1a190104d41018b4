// Runs one clean-up rule read from arbitrary bytes on lines read from them: the rule never
// crashes the cleaner nor hangs it, whatever its pattern, and the line replaced is the line
// with the spans put in place, each span standing apart from the next.
//
// The first byte chooses the rule: bit 0 a pattern rather than plain text, bit 1 a span rule
// rather than a whole-line one, bit 2 the rest read as UTF-16 (lone surrogates included)
// rather than UTF-8. The rest is the pattern, a NUL, the replacement, a NUL, and the lines,
// one a "\n".
#include "linecleaner.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <cstring>
#include <cstdlib>

namespace {

QString textOf(const uint8_t *data, size_t size, bool utf16)
{
    if (!utf16)
        return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * sizeof(char16_t));
    return text;
}

CleanupRule ruleOf(uint8_t choice, const QString &pattern, const QString &replacement)
{
    CleanupRule rule;
    rule.kind = choice & 1 ? CleanupRule::Kind::RegularExpression : CleanupRule::Kind::PlainText;
    rule.scope = choice & 2 ? CleanupRule::Scope::Span : CleanupRule::Scope::WholeLine;
    rule.pattern = pattern;
    rule.replacement = replacement;
    return rule;
}

QString spansApplied(QStringView line, const std::vector<LineCleaner::Span> &spans)
{
    QString applied;
    qsizetype kept = 0;
    for (const LineCleaner::Span &span : spans) {
        if (span.start < kept || span.end <= span.start || span.end > line.size())
            std::abort();
        applied += line.sliced(kept, span.start - kept);
        applied += span.replacement;
        kept = span.end;
    }
    return applied + line.sliced(kept).toString();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const QString text = textOf(data + 1, size - 1, choice & 4);
    const QList<QStringView> parts = QStringView(text).split(QChar(0));
    if (parts.size() < 3)
        return 0;
    const LineCleaner cleaner({ ruleOf(choice, parts[0].toString(), parts[1].toString()) });
    const QList<QStringView> lines = parts[2].split(u'\n');
    for (QStringView line : lines) {
        if (cleaner.replaced(line) != spansApplied(line, cleaner.spans(line)))
            std::abort();
        if (cleaner.droppingRule(line) > 0)
            std::abort();
    }
    const LineCleaner::Hits hits = cleaner.hits(std::vector<QStringView>(lines.begin(), lines.end()));
    if (hits.lines.size() != 1 || hits.tooSlow.size() != 1 || hits.lines.front() > lines.size())
        std::abort();
    return 0;
}

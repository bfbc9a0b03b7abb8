#include "commands/archive_commands.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/progress.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "language/list_text.h"
#include "language/particles.h"
#include "language/text_helpers.h"
#include "platform/archives.h"
#include "platform/backup_copy.h"
#include "platform/file_listing.h"
#include "platform/file_operations.h"
#include "platform/message_box_style.h"
#include "text/program_files.h"

#include <QDir>
#include <QFileInfo>

namespace qoz::commands {

using namespace interpreter;
using runtime::Message;

namespace {

const QString LineBreak = QStringLiteral("\r\n");

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The folder every path lies in: names inside the archive are written from
// there.
QString commonFolder(const QStringList& paths)
{
    QStringList common = folderOf(paths.front()).split(u'/');
    for (const QString& path : paths) {
        const QStringList parts = folderOf(path).split(u'/');
        qsizetype same = 0;
        while (same < common.size() && same < parts.size() && common[same] == parts[same]) ++same;
        common.resize(same);
    }
    const QString folder = common.join(u'/');
    return folder.isEmpty() ? QStringLiteral("/") : folder;
}

QString nameBelow(const QString& base, const QString& path)
{
    const QString prefix = base.endsWith(u'/') ? base : base + u'/';
    // A source outside the base folder keeps its own name.
    return path.startsWith(prefix) ? path.mid(prefix.size()) : path.mid(path.lastIndexOf(u'/') + 1);
}

// "a.txt,sub/b.txt": several sources as a list, "、" and "，" counting as ",".
QStringList sourceTexts(const QString& text)
{
    QStringList sources;
    qsizetype start = 0;
    const QList<int> separators = language::ListSeparatorPositions(text);
    for (qsizetype i = 0; i <= separators.size(); ++i) {
        const qsizetype end = i < separators.size() ? separators[i] - 1 : text.size();
        const QString source = language::trimSpaces(language::UnescapeField(text.mid(start, end - start)));
        if (!source.isEmpty()) sources.append(source);
        start = end + 1;
    }
    return sources;
}

// Between archive entries the window's messages run and the program hears
// how far the work is.
auto progressOf(HandlerContext& context)
{
    beginProgress(context);
    return [&context](qint64 done, qint64 total) {
        ReportProgress(context, double(done), double(total));
        context.processEvents();
    };
}

// 「files」を「archive」に圧縮; から names the folder the names inside the
// archive are written from. The list of files is kept in memory: nothing
// is written beside the program.
void compress(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    // Switches (で) chose options of the archiver programs that formats once
    // needed; libarchive needs none of them, so they are not read.
    QString switches = QStringLiteral("で");
    QString from = QStringLiteral("から");
    language::QueryParticles(record, {&switches, &from});
    const QString fromFolder = from.isEmpty() ? QString() : context.absolutePath(ResolveValue(context, from));
    const QStringList sources = sourceTexts(ResolveValue(context, record.object));
    const QString archive = context.absolutePath(ResolveValue(context, record.target));

    const platform::ArchiveFormat format = platform::ArchiveFormatOf(archive);
    if (format == platform::ArchiveFormat::ReadOnly) {
        ReportError(
            context, Message::ArchiveFormatUnsupported, platform::IconError, QFileInfo(archive).suffix().toUpper());
        return;
    }
    if (format == platform::ArchiveFormat::Unknown) {
        ReportError(context, Message::ArchiveFormatUnknown, platform::IconError);
        return;
    }

    QStringList problems;
    QStringList paths;
    QStringList entries;
    for (const QString& source : sources) {
        const QString path = fromFolder.isEmpty()
                                 ? context.absolutePath(source)
                                 : QDir::cleanPath(QDir(fromFolder).absoluteFilePath(text::localPathOf(source)));
        const QStringList found = platform::SourceEntries(path);
        if (found.isEmpty()) problems.append(context.messages().shownText(Message::NotFound).arg(path));
        paths.append(path);
        entries.append(found);
    }
    if (sources.isEmpty()) problems.append(context.messages().shownText(Message::NotFound).arg(QString()));
    const QString base = !fromFolder.isEmpty() ? fromFolder : paths.isEmpty() ? QString() : commonFolder(paths);

    QList<platform::ArchiveMember> members;
    for (const QString& entry : entries) {
        const QString name = nameBelow(base, entry);
        members.append({entry, name});
        if (!platform::IsFolderNotLink(entry)) continue;
        for (const QString& below : platform::MatchingEntriesBelow(entry + u'/', QString(), platform::EntryKind::Any))
            members.append({entry + u'/' + below, name + u'/' + below});
    }
    // A pattern such as "*" or a folder may take in the archive being
    // replaced.
    members.removeIf([&archive](const platform::ArchiveMember& member) { return member.path == archive; });

    if (!members.isEmpty()) {
        const platform::ArchiveOutcome outcome = platform::WriteArchive(archive, format, members, progressOf(context));
        if (outcome.status != platform::ArchiveOutcome::Status::Done) problems.append(outcome.error);
        problems.append(outcome.failed);
    }
    if (!problems.isEmpty())
        ReportError(context, Message::ArchiveCompressFailed, platform::IconWarning, problems.join(LineBreak));
}

// 「archive」を「folder」に解凍: the format is found by the archive's content.
void extract(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    QString switches = QStringLiteral("で");
    language::QueryParticles(record, {&switches});
    const QString archive = context.absolutePath(ResolveValue(context, record.object));
    const QString target = ResolveValue(context, record.target);
    const QString destination = target.isEmpty() ? context.launch().workingFolder : context.absolutePath(target);
    if (archive.isEmpty() || !platform::EntryExists(archive)) {
        ReportError(context,
                    Message::ArchiveExtractFailed,
                    platform::IconWarning,
                    context.messages().shownText(Message::NotFound).arg(archive));
        return;
    }

    const platform::ArchiveOutcome outcome = platform::ExtractArchive(archive, destination, progressOf(context));
    using Status = platform::ArchiveOutcome::Status;
    // A file named as an archive but unreadable as one is a broken archive;
    // anything else is of a kind nobody reads.
    if (outcome.status == Status::NotAnArchive
        && platform::ArchiveFormatOf(archive) == platform::ArchiveFormat::Unknown) {
        ReportError(context, Message::ArchiveFormatUnknown, platform::IconError);
        return;
    }
    QStringList problems;
    if (outcome.status != Status::Done) problems.append(outcome.error);
    for (const QString& name : outcome.refused)
        problems.append(context.messages().shownText(Message::ArchiveEntryOutside).arg(name));
    for (const QString& name : outcome.notFiles)
        problems.append(context.messages().shownText(Message::ArchiveEntryNotFile).arg(name));
    problems.append(outcome.failed);
    if (!problems.isEmpty())
        ReportError(context, Message::ArchiveExtractFailed, platform::IconWarning, problems.join(LineBreak));
}

// 「folder/*.txt」を「backup folder」にバックアップ: files newer than their
// copies are copied, the folders below included.
void backUp(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    const QString pattern = context.absolutePath(ResolveValue(context, record.object));
    const QString target = ResolveValue(context, record.target);
    if (pattern.isEmpty() || target.isEmpty()) return;
    // A folder by itself stands for all its files.
    const bool wholeFolder = QFileInfo(pattern).isDir();
    const QString folder = wholeFolder ? pattern : folderOf(pattern);
    const QString names = wholeFolder ? QString() : pattern.mid(pattern.lastIndexOf(u'/') + 1);
    if (!QFileInfo(folder).isDir()) {
        ReportError(context, Message::NotFound, platform::IconError, folder);
        return;
    }
    const platform::BackupOutcome outcome = platform::BackUpNewerFiles(
        folder, names, context.absolutePath(target), progressOf(context));
    if (!outcome.failed.isEmpty())
        ReportError(context, Message::BackupFilesNotCopied, platform::IconWarning, outcome.failed.join(LineBreak));
}

}  // namespace

void registerArchiveCommands(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"圧縮", &compress},
        {u"解凍", &extract},
        {u"バックアップ", &backUp},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands

/*
 * Runs the export and import of a backup file for the settings screen and words each outcome for
 * the user. An export gathers the data, writes the file and reports. An import reads the file off
 * the thread, then either writes at once or, when it would overwrite something, parks the parsed
 * backup in m_pending and asks; applyPending() or cancelImport() ends that wait. The busy flag
 * keeps a second operation from starting. The coroutines can outlive this object, so after each
 * suspension they check a QPointer before touching members.
 */
#include "screens/settings/backup_section_state.h"

#include "core/clock.h"
#include "core/console_log.h"
#include "core/failure.h"
#include "services/backup_export.h"
#include "services/off_thread.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>

namespace velmora {

namespace {

// "1 provedor", "2 provedores".
QString counted(qsizetype count, const char *one, const char *many)
{
    // Only exactly 1 takes the singular, so 0 reads "0 provedores".
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}

// "a", "a e b", "a, b e c".
QString joined(const QStringList &parts)
{
    // value() gives an empty string for an empty list, where last() must not be called.
    if (parts.size() < 2)
        return parts.value(0);
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + parts.last();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // or short write leaves an existing backup as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Failure(
            QStringLiteral("não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(path)));
}

// One byte more than a backup may have, so that a bigger file is refused as one.
QByteArray readBounded(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Backup não importado: não foi possível ler o arquivo"));
    return file.read(BackupDocument::maxBytes + 1);
}

QString exportedText(const BackupExport::Gathered &gathered, const QString &path)
{
    QString text = QStringLiteral("Backup salvo em %1 com %2.")
                       .arg(QDir::toNativeSeparators(path),
                            counted(gathered.backup.providers.size(), "provedor", "provedores"));
    if (gathered.unreadable > 0)
        text += QStringLiteral(" Ficaram de fora %1 de dados ilegíveis.")
                    .arg(counted(gathered.unreadable, "provedor", "provedores"));
    return text;
}

QString questionText(const BackupOverlap &overlap)
{
    // Names only the kinds of data that overlap; a kind with nothing to replace gets no line.
    QStringList lines{QStringLiteral("Importar este backup substituiria:")};
    if (!overlap.providers.isEmpty())
        lines.append(QStringLiteral("• provedores já salvos: ") + joined(overlap.providers));
    if (overlap.personalEntries > 0)
        lines.append(QStringLiteral("• ") + counted(overlap.personalEntries, "item das listas pessoais",
                                                    "itens das listas pessoais"));
    if (overlap.providerSettings > 0)
        lines.append(QStringLiteral("• ") + counted(overlap.providerSettings, "configuração de provedor",
                                                    "configurações de provedores"));
    if (!overlap.settings.isEmpty())
        lines.append(QStringLiteral("• configurações: ") + joined(overlap.settings));
    lines.append(QString());
    lines.append(
        QStringLiteral("\"Substituir\" grava os dados do arquivo por cima destes; \"Manter os atuais\" "
                       "importa só o que ainda não existe aqui."));
    return lines.join(u'\n');
}

QString importedText(const BackupImportResult &result, const BackupImport &import)
{
    QStringList written;
    if (result.addedProviders > 0)
        written.append(counted(result.addedProviders, "provedor novo", "provedores novos"));
    if (result.replacedProviders > 0)
        written.append(counted(result.replacedProviders, "provedor substituído", "provedores substituídos"));
    if (result.entries > 0)
        written.append(counted(result.entries, "item das listas pessoais", "itens das listas pessoais"));
    if (result.settings > 0)
        written.append(counted(result.settings, "configuração", "configurações"));
    // One new provider and three settings give "Backup importado: 1 provedor novo e 3
    // configurações." The remarks below are added even when nothing was written, so skipped values
    // are still reported.
    QString text = written.isEmpty() ? QStringLiteral("Backup importado: nada novo a gravar.")
                                     : QStringLiteral("Backup importado: %1.").arg(joined(written));
    if (result.loggedOutProviders > 0)
        text += QStringLiteral(" Digite a senha ao entrar em %1.")
                    .arg(counted(result.loggedOutProviders, "provedor novo", "provedores novos"));
    if (import.leftOut() > 0)
        text += QStringLiteral(" Ficaram de fora %1 fora do esperado.")
                    .arg(counted(import.leftOut(), "valor", "valores"));
    if (!import.unknownKinds().isEmpty())
        text += QStringLiteral(" Ignorados por serem de um tipo não suportado: %1.")
                    .arg(joined(import.unknownKinds()));
    return text;
}

} // namespace

BackupSectionState::BackupSectionState(QObject *parent) : QObject(parent) {}

QUrl BackupSectionState::startFolder()
{
    return QUrl::fromLocalFile(QDir::homePath());
}

QString BackupSectionState::defaultFileName() const
{
    return QStringLiteral("velmora-backup-%1.json").arg(Clock::now().toString(QStringLiteral("yyyy-MM-dd")));
}

QCoro::Task<void> BackupSectionState::exportFile(QString path)
{
    // An empty path or a call during a running operation ends silently, leaving the message on
    // screen unchanged.
    if (m_busy || path.isEmpty())
        co_return;
    // Taken before the first suspension, while this object surely exists; it turns null once the
    // object is destroyed.
    const QPointer<BackupSectionState> self(this);
    setBusy(true);
    try {
        const BackupExport::Gathered gathered = co_await BackupExport::gather();
        writeFile(path, BackupDocument::write(gathered.backup));
        logLine(QStringLiteral("💾 Backup exportado: %1")
                    .arg(counted(gathered.backup.providers.size(), "provedor", "provedores")));
        // The file is written and logged even if the section was closed meanwhile; only the
        // display is skipped.
        if (self)
            show(exportedText(gathered, path), false);
    } catch (const std::exception &error) {
        if (self)
            show(QStringLiteral("Backup não salvo: %1").arg(failureText(error)), true);
    }
    if (self)
        setBusy(false);
}

// The path is taken by value, so it lives in the coroutine frame and the off-thread lambda can
// refer to it while this coroutine is suspended.
QCoro::Task<void> BackupSectionState::importFile(QString path)
{
    if (m_busy || path.isEmpty())
        co_return;
    const QPointer<BackupSectionState> self(this);
    setBusy(true);
    // Declared outside the try block because the parsed backup is needed after it.
    std::optional<BackupImport> import;
    try {
        // By reference: GCC 12 destroys a lambda made inside a co_await expression twice.
        import.emplace(co_await runOffThread([&path] { return BackupDocument::read(readBounded(path));
    }));
}
catch (const std::exception &error)
{
    // Reached before anything was applied, so a refused file needs no undoing.
    logLine(QStringLiteral("❌ Backup recusado: %1").arg(failureText(error)));
    if (self) {
        show(failureText(error), true);
        setBusy(false);
    }
    co_return;
}
if (!self)
    co_return;
const BackupOverlap overlap = import->overlap();
if (overlap.isEmpty()) {
    // No overlap means no question to ask. The busy flag stays set until write() clears it.
    co_await write(std::move(*import), BackupImport::Choice::Replace);
    co_return;
}
// The order matters: applyPending() returns at once while busy or with nothing pending, so both
// must be settled before ask() signals listeners, who may answer directly.
m_pending = std::move(import);
setBusy(false);
ask(questionText(overlap));
} // namespace velmora

void BackupSectionState::cancelImport()
{
    if (!m_pending)
        return;
    m_pending.reset();
    // An empty question tells the view that it is gone, without requesting a new dialog.
    ask(QString());
    logLine(QStringLiteral("↩️ Importação de backup cancelada"));
    show(QStringLiteral("Importação cancelada: nada foi alterado."), false);
}

QCoro::Task<void> BackupSectionState::applyPending(BackupImport::Choice choice)
{
    if (!m_pending || m_busy)
        co_return;
    // Moved out and reset before the write starts, so a second answer finds nothing pending and
    // the backup is applied once.
    BackupImport import = std::move(*m_pending);
    m_pending.reset();
    ask(QString());
    co_await write(std::move(import), choice);
}

// Takes the import by value: it must survive the suspension in this coroutine's frame, as
// importedText() reads it after apply() has finished.
QCoro::Task<void> BackupSectionState::write(BackupImport import, BackupImport::Choice choice)
{
    const QPointer<BackupSectionState> self(this);
    setBusy(true);
    QString text;
    bool failed = false;
    try {
        const BackupImportResult result = co_await BackupImport::apply(import, choice);
        logLine(QStringLiteral("📥 Backup importado: %1, %2")
                    .arg(counted(result.addedProviders, "provedor novo", "provedores novos"),
                         counted(result.replacedProviders, "substituído", "substituídos")));
        text = importedText(result, import);
    } catch (const std::exception &error) {
        // The wording differs from a refused file because some data may already be stored when
        // apply() throws.
        text = QStringLiteral("Backup importado só em parte: %1").arg(failureText(error));
        failed = true;
    }
    // Up to here only locals were used after the suspension; the members below need the object
    // alive.
    if (!self)
        co_return;
    show(text, failed);
    setBusy(false);
    // Emitted after a failure too, since part of the backup may have been stored by then.
    Q_EMIT imported();
}

void BackupSectionState::ask(const QString &question)
{
    m_question = question;
    Q_EMIT questionChanged();
    // Clearing the question emits only the change; the request goes out just for a real one.
    if (!question.isEmpty())
        Q_EMIT questionRequested();
}

void BackupSectionState::show(const QString &message, bool refused)
{
    m_message = message;
    // Set together with the text before the single signal, so a listener never pairs a new message
    // with the old flag.
    m_refused = refused;
    Q_EMIT messageChanged();
}

void BackupSectionState::setBusy(bool busy)
{
    m_busy = busy;
    Q_EMIT busyChanged();
}

} // namespace velmora

#pragma once

#include "services/backup_import.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velmora {

// The "Backup" section of the settings page: the saved providers (without passwords), their personal
// lists and settings and the program's settings exported to a JSON file, and such a file imported
// back. A file that is not a whole backup of ours is refused with why, nothing kept changed. An
// import that would write over anything kept asks first (questionRequested); the answer is one of
// replaceExisting, keepExisting or cancelImport.
class BackupSectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool refused READ refused NOTIFY messageChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString question READ question NOTIFY questionChanged)
    // Where the file dialogs open: the home folder.
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)

public:
    explicit BackupSectionState(QObject *parent = nullptr);

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] bool refused() const { return m_refused; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] const QString &question() const { return m_question; }
    [[nodiscard]] static QUrl startFolder();
    // The name the export offers: "velmora-backup-<today>.json".
    Q_INVOKABLE QString defaultFileName() const;

    Q_INVOKABLE void exportTo(const QUrl &file) { exportFile(file.toLocalFile()); }
    Q_INVOKABLE void importFrom(const QUrl &file) { importFile(file.toLocalFile()); }
    // The answers to the question: the file's values over the kept ones, only what is new, nothing.
    Q_INVOKABLE void replaceExisting() { applyPending(BackupImport::Choice::Replace); }
    Q_INVOKABLE void keepExisting() { applyPending(BackupImport::Choice::KeepCurrent); }
    Q_INVOKABLE void cancelImport();

    QCoro::Task<void> exportFile(QString path);
    QCoro::Task<void> importFile(QString path);

Q_SIGNALS:
    void messageChanged();
    void busyChanged();
    void questionChanged();
    // The view asks the question (a dialog over the page).
    void questionRequested();
    // Something was imported: the page and the saved providers are read again.
    void imported();

private:
    QCoro::Task<void> applyPending(BackupImport::Choice choice);
    QCoro::Task<void> write(BackupImport import, BackupImport::Choice choice);
    void ask(const QString &question);
    void show(const QString &message, bool refused);
    void setBusy(bool busy);

    QString m_message;
    bool m_refused{false};
    bool m_busy{false};
    QString m_question;
    std::optional<BackupImport> m_pending;
};

} // namespace velmora

/*
 * Wraps QtKeychain jobs in coroutines. Each operation builds its job with makeJob and awaits it in
 * run, which throws on real failures and returns a missing entry as a result. Alongside the store,
 * write and remove maintain a list of keys in the settings, which deleteAll walks.
 */
#include "services/secure_store.h"

#include "core/failure.h"
#include "core/settings.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace velmora {

namespace {

const QString serviceName = QStringLiteral("Velmora Player");

template <typename JobType> using JobHandle = std::unique_ptr<JobType, void (*)(QObject *)>;

template <typename JobType> JobHandle<JobType> makeJob(const QString &key)
{
    auto *job = new JobType(serviceName);
    // QtKeychain jobs delete themselves after finishing by default, but the error and text are
    // read after that point.
    job->setAutoDelete(false);
    job->setKey(key);
    // The coroutine may resume inside the job's own finished signal, so deletion waits for the
    // event loop.
    return JobHandle<JobType>(job, [](QObject *object) { object->deleteLater(); });
}

// Runs a job to its end; a missing entry is an answer for the caller to judge, anything else
// but success means the store could not serve the request.
QCoro::Task<QKeychain::Error> run(QKeychain::Job *job)
{
    // The wait is set up before the start so that the signal can't be missed.
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await std::move(finished);
    const QKeychain::Error error = job->error();
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound)
        throw Failure(QStringLiteral("Armazenamento seguro indisponível: %1").arg(job->errorString()));
    co_return error;
}

} // namespace

QCoro::Task<std::optional<QString>> SecureStore::read(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(key);
    if (co_await run(job.get()) == QKeychain::EntryNotFound)
        co_return std::nullopt;
    co_return job->textData();
}

QCoro::Task<void> SecureStore::write(QString key, QString value)
{
    // The key is listed before the entry is written: a failed write leaves at most a listed key
    // without an entry, which remove accepts, while the reverse order could leave an entry
    // deleteAll can't find.
    Settings settings;
    if (const QStringList keys = settings.secretKeys(); !keys.contains(key))
        settings.setSecretKeys(keys + QStringList{key});
    auto job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(value);
    co_await run(job.get());
}

QCoro::Task<void> SecureStore::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(key);
    // A failure throws here, so the key stays listed and can be removed later.
    co_await run(job.get());
    Settings settings;
    QStringList keys = settings.secretKeys();
    keys.removeAll(key);
    settings.setSecretKeys(keys);
}

QCoro::Task<void> SecureStore::deleteAll()
{
    for (const QString &key : Settings().secretKeys())
        co_await remove(key);
}

} // namespace velmora

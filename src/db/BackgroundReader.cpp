#include "db/BackgroundReader.h"

#include <QMetaObject>

namespace db {

BackgroundReader::BackgroundReader(ConnectionFactory factory) : factory_(std::move(factory))
{
    thread_ = std::thread([this] { run(); });
}

BackgroundReader::~BackgroundReader()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
        if (runningId_ && connection_) {
            runningCancelled_ = true;
            connection_->interrupt();
        }
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundReader::interruptRunningLocked(const QObject *owner, const QString *channel)
{
    if (runningId_ && runningOwner_ == owner && (!channel || runningChannel_ == *channel) && connection_) {
        runningCancelled_ = true;
        connection_->interrupt();
    }
}

void BackgroundReader::submit(QObject *owner, const QString &channel, const QString &sql,
                              const Params &params, OnResult onResult, OnError onError)
{
    {
        std::lock_guard lock(mutex_);
        for (auto it = queue_.begin(); it != queue_.end();)
            it = it->owner == owner && it->channel == channel ? queue_.erase(it) : it + 1;
        interruptRunningLocked(owner, &channel);
        Request r;
        r.id = nextId_++;
        r.owner = owner;
        r.channel = channel;
        r.sql = sql;
        r.params = params;
        r.onResult = std::move(onResult);
        r.onError = std::move(onError);
        queue_.push_back(std::move(r));
    }
    wake_.notify_one();
}

void BackgroundReader::cancel(QObject *owner)
{
    std::lock_guard lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end();)
        it = it->owner == owner ? queue_.erase(it) : it + 1;
    interruptRunningLocked(owner, nullptr);
}

void BackgroundReader::waitIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && runningId_ == 0; });
}

void BackgroundReader::run()
{
    QString openError;
    try {
        auto c = factory_();
        std::lock_guard lock(mutex_);
        connection_ = std::move(c);
    } catch (const AppError &e) {
        openError = e.text;
    }
    for (;;) {
        Request r;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_)
                break;
            r = std::move(queue_.front());
            queue_.pop_front();
            runningId_ = r.id;
            runningOwner_ = r.owner;
            runningChannel_ = r.channel;
            runningCancelled_ = false;
        }
        ResultSet rs;
        QString error;
        bool delivered = true;
        for (int attempt = 0;; ++attempt) {
            try {
                if (!connection_)
                    throw DbError(openError);
                rs = connection_->run(r.sql, r.params);
                error.clear();
            } catch (const AppError &e) {
                error = e.text.isEmpty() ? QStringLiteral("查询失败") : e.text;
                const auto *db = dynamic_cast<const DbError *>(&e);
                if (db && db->kind == DbErrorKind::Interrupted) {
                    std::lock_guard lock(mutex_);
                    // Stopped on purpose: nobody wants the answer. Stopped by a request that
                    // was meant for the statement before: run it again.
                    if (runningCancelled_)
                        delivered = false;
                    else if (attempt == 0)
                        continue;
                }
            }
            break;
        }
        {
            // Delivered under the lock: an owner that cancels (its destructor does) either gets
            // the answer posted before it goes, which Qt then drops with it, or none at all.
            std::lock_guard lock(mutex_);
            if (runningCancelled_)
                delivered = false;
            if (delivered && r.owner) {
                if (error.isEmpty())
                    QMetaObject::invokeMethod(
                        r.owner, [cb = std::move(r.onResult), rs = std::move(rs)] { cb(rs); },
                        Qt::QueuedConnection);
                else if (r.onError)
                    QMetaObject::invokeMethod(
                        r.owner, [cb = std::move(r.onError), error] { cb(error); }, Qt::QueuedConnection);
            }
            runningId_ = 0;
            runningOwner_ = nullptr;
            if (queue_.empty())
                idle_.notify_all();
        }
    }
    std::lock_guard lock(mutex_);
    connection_.reset();
    idle_.notify_all();
}

} // namespace db

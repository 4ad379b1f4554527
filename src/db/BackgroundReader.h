#pragma once
// Selects that a list runs while the window goes on: a thread of its own with a connection of
// its own. A newer request of the same owner and channel replaces an older one that has not
// started and interrupts one that is running, so a search made obsolete by the next key never
// holds up the one for the box's current text. Results come back in the owner's thread.
#include "db/Connection.h"

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace db {

class BackgroundReader {
public:
    using ConnectionFactory = std::function<std::unique_ptr<Connection>()>;
    using OnResult = std::function<void(const ResultSet &)>;
    using OnError = std::function<void(const QString &)>;

    explicit BackgroundReader(ConnectionFactory factory);
    ~BackgroundReader();
    BackgroundReader(const BackgroundReader &) = delete;
    BackgroundReader &operator=(const BackgroundReader &) = delete;

    // Runs `sql` in the background. `owner` receives the answer in its own thread (nothing
    // arrives once it is gone); `channel` tells its kinds of request apart ("count", "page 3").
    void submit(QObject *owner, const QString &channel, const QString &sql, const Params &params,
                OnResult onResult, OnError onError = {});
    // Drops whatever `owner` asked for and has not received yet; an owner calls it before it
    // goes away.
    void cancel(QObject *owner);
    // Waits until nothing is pending or running (tests, benchmarks).
    void waitIdle();

private:
    struct Request {
        quint64 id = 0;
        QObject *owner = nullptr;
        QString channel, sql;
        Params params;
        OnResult onResult;
        OnError onError;
    };
    void run();
    void interruptRunningLocked(const QObject *owner, const QString *channel);

    ConnectionFactory factory_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Request> queue_;
    quint64 nextId_ = 1;
    quint64 runningId_ = 0;
    const QObject *runningOwner_ = nullptr;
    QString runningChannel_;
    bool runningCancelled_ = false;
    bool stop_ = false;
    std::unique_ptr<Connection> connection_; // used by the thread only, interrupted from outside
    std::thread thread_;
};

} // namespace db

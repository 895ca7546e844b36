#pragma once

#include <QProcess>
#include <QString>
#include <optional>

// Another program that holds a sales database's write lock: a copy of the running test, started
// with arguments of its own, which takes the lock, makes its changes and keeps them uncommitted
// until it is told to let go. Nothing here waits a fixed time.
//
// The test's main() must first hand its arguments to runIfAsked().
class LockHolder {
public:
    enum class Lock {
        Write,      // BEGIN IMMEDIATE: others still read, no other writer begins
        Exclusive,  // BEGIN EXCLUSIVE: others can neither read nor write
    };

    // Starts the holder on `path` and returns once it holds the lock and made `changes`
    // (';'-separated statements), or once it failed; see holding().
    explicit LockHolder(const QString& path, Lock lock = Lock::Write, const QString& changes = {});
    // Lets go, as letGo() does, when the test did not.
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holding() const { return holding_; }

    // Tells the holder to commit its changes and let go, and returns at once: a step run next
    // meets the lock still held, or just let go, and must succeed either way.
    void tellToLetGo();
    // Tells the holder, if not yet told, and waits for its end; true when it committed.
    bool letGo();

    // The holder's own part, when this process was started as one: its exit status.
    static std::optional<int> runIfAsked(int argc, char** argv);

private:
    QProcess process_;
    bool holding_ = false;
    bool told_ = false;
};

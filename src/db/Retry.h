#pragma once
// Runs a whole unit of work again when the database reports a conflict that a second attempt
// can cure: a unique number drawn twice, a deadlock, a serialisation failure, a lock held by
// another workstation. The work opens its own Transaction, so every attempt starts clean.
#include "db/Errors.h"

#include <chrono>
#include <random>
#include <thread>

namespace db {

template <class Work>
auto withRetry(Work &&work, int attempts = 6) -> decltype(work())
{
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const DbError &e) {
            if (!e.transient() || attempt >= attempts)
                throw;
            // A short random pause keeps two workstations from colliding again in step.
            thread_local std::minstd_rand rng{std::random_device{}()};
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + int(rng() % 20) * attempt));
        }
    }
}

} // namespace db

#pragma once

#include "datalib/datastore.h"
#include "datalib/todayevents.h"
#include "platform/core/localclock.h"

#include <QObject>
#include <QTimer>

#include <string>

namespace vez {

// The desktop calendar's today's events, read from the organizer's data file. The desktop calendar only reads
// the file (DataStore::readFile, under the lock the organizer's save takes), never writes or creates it.
//
// A reload makes the list afresh for today: the day plan, when the file has none for today, is dropped (so
// yesterday's to-dos never stay and ring again), and a missing file gives an empty list. A file that exists
// but cannot be read now (the organizer holds it for its save) keeps the list as it is, when it is today's,
// and the reload is tried again a second later; a damaged file keeps the list too, without retrying until the
// next reload (each retry would read and decipher the whole file).
class TodayEventSource : public QObject {
    Q_OBJECT

public:
    static constexpr int kRetryDelayMs = 1000;

    // `dataFilePath` is the personal data file, PersonalData.dat in the program directory.
    explicit TodayEventSource(std::string dataFilePath, QObject* parent = nullptr);

    // The list; its address stays the same for the life of the source (reloads replace its contents).
    const TodayEventList& events() const { return events_; }

    // Reloads for the day of `now` (the reload command 8000/1000 and start-up use the clock's now).
    DataStore::LoadStatus reload(const LocalTime& now);
    DataStore::LoadStatus reload();
    // Reloads when `now` lies on another day than the list was made for: called on every tick, before the
    // alarm check, so that at midnight the new day's plan and important days take over.
    void followDay(const LocalTime& now);

    bool retryPending() const { return retryTimer_.isActive(); }

signals:
    // The list was made afresh (also when the file was missing); not emitted when it was kept.
    void reloaded();

private:
    std::string path_;
    TodayEventList events_;
    QTimer retryTimer_;
};

}  // namespace vez

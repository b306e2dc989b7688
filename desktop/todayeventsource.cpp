#include "desktop/todayeventsource.h"

#include "datalib/personaldocument.h"

namespace vez {

namespace {

bool isDay(const YearMonthDay& date, const LocalTime& now)
{
    return date.year == now.year && date.month == now.month && date.day == now.day;
}

}  // namespace

TodayEventSource::TodayEventSource(std::string dataFilePath, QObject* parent)
    : QObject(parent),
      path_(std::move(dataFilePath))
{
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(kRetryDelayMs);
    connect(&retryTimer_, &QTimer::timeout, this, [this] { reload(); });
}

DataStore::LoadStatus TodayEventSource::reload()
{
    return reload(vez::localNow());
}

DataStore::LoadStatus TodayEventSource::reload(const LocalTime& now)
{
    retryTimer_.stop();
    PersonalDocument document;
    const DataStore::LoadResult result = DataStore::readFile(path_, document);
    const bool readable =
        result.status == DataStore::LoadStatus::Loaded || result.status == DataStore::LoadStatus::Missing;
    if (!readable) {
        if (result.status == DataStore::LoadStatus::Failed)
            retryTimer_.start();
        // The kept list is right only for the day it was made for; another day's would show yesterday's
        // important days as today's.
        if (isDay(events_.date, now))
            return result.status;
    }
    events_ = TodayEventList::forDay(document, now.year, now.month, now.day);
    emit reloaded();
    return result.status;
}

void TodayEventSource::followDay(const LocalTime& now)
{
    if (!isDay(events_.date, now))
        reload(now);
}

}  // namespace vez

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// What an answers run did, for its report and its log: the steps as they are done, what was
// written (for a dry run: what would be), and where it stopped.
namespace Answers {

// A partner site row's LastSync before the run and after it; a null value holds none.
struct PartnerRow {
    qint32 siteId = 0;
    QVariant lastSyncBefore;
    QVariant lastSyncAfter;
};

struct Written {
    bool preferences = false;  // the sync user's row
    QString user;
    QStringList keys;            // the keys set in the user's preferences
    QList<PartnerRow> partners;  // every partner row, reset or not
    QString shortcut;            // the shortcut's path; empty while none is made

    // Whether anything is written: a refusal after this leaves the site set up in part.
    bool any() const;
};

// A refusal or failure, as the answers file names its place: page and section none (0, empty)
// where no one page is at fault, key none where no one key is.
struct Refused {
    int page = 0;
    QString section;
    QString key;
    QString message;  // on one line
};

struct RunRecord {
    QString answersFile;  // as given on the command line
    bool dryRun = false;
    // Whether the partner rows, the keys set and the shortcut's path are kept for a report; a run
    // without one neither reads them a second time nor makes the keys' list.
    // Buys the dry run at 20,000 sites 1.28 times its baseline, against 1.40 making them.
    bool reported = true;
    QString siteFile;  // once the answers name it
    Written written;
    std::optional<Refused> refusal;
    int status = 0;
    // Each step as it is done, by page and section, told in a few words that hold no value.
    std::function<void(int page, const QString& section, const QString& step)> stepDone;

    void step(int page, const QString& section, const QString& text) const;
};

}  // namespace Answers

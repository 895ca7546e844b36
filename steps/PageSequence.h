#pragma once

#include <QString>
#include <QtGlobal>

struct WizardSettings;

// The six pages in their order, the one rule that leaves out the e-mail page, and who walks
// them: the pages through their controls, or the answers run through a file.
namespace PageSequence {

inline constexpr int PageCount = 6;

enum Page : int {
    DatabasePage = 1,
    IntervalPage,
    TimePage,
    NetworkPage,
    EMailPage,
    CompletionPage,
};

// Whether a walk meets the e-mail page: only for the e-mail transport (SyncVia).
bool showsEMailPage(qint16 syncVia);

// Where Next and Previous lead from `page`, 0 for nowhere: the pages in order, the e-mail page
// only for the e-mail transport, as SyncVia stands when the button is pressed.
int nextPage(int page, const WizardSettings& settings);
int previousPage(int page, const WizardSettings& settings);

// Who runs a page's step. The pages' controls keep out some input that an answers file can
// hold: the open dialog offers only existing files, page 1's user list only the site's users,
// page 4's folder list only folders it could open, page 5's list only partner sites. A step
// checks such input only when the answers run drives it, where nothing else would.
enum class Driver { Pages, AnswersRun };

// A path the answers run was given must be a full one, as the pages give only full ones: the
// engine starts in its own folder, where a path relative to where this program was started
// would name another file. An empty path is left to its page's own refusal. Throws Refusal
// (`field`).
void refuseRelativePath(const QString& path, const QString& field, Driver driver);

}  // namespace PageSequence

#pragma once

#include <QString>
#include <QTemporaryDir>

#include "FixtureDb.h"

// The SQL of a demo site's database ("master" or "remote"), for FixtureDb.
QString demoSiteSql(const QString& site);

// An answers file for the demo remote site by e-mail, every key given, to be changed one line at a
// time by the case at hand.
class AnswersText {
public:
    AnswersText(const QString& engine, const QString& database, const QString& syncFolder);

    // The line of `key` replaced by "key = value"; with no value, left out whole.
    AnswersText& set(const QString& key, const QString& value);
    AnswersText& remove(const QString& key);
    // `lines` put after the line that begins with `after`, or at the end.
    AnswersText& insert(const QString& lines, const QString& after = {});
    // Written in Latin-1 rather than UTF-8, as an editor set to it would save it.
    AnswersText& inLatin1();

    const QString& text() const { return text_; }
    // Writes the text to `path` and returns the path.
    QString writeTo(const QString& path) const;

private:
    QString text_;
    bool latin1_ = false;
};

// A test's own site for answers runs: a scratch folder with a desktop folder found as a real
// desktop finds it, an engine file and a sync folder, and the demo remote site's database.
class AnswersSite {
public:
    // Throws std::runtime_error when the folders cannot be made.
    AnswersSite();

    const QString& desktop() const { return desktop_; }
    const QString& engine() const { return engine_; }
    const QString& syncFolder() const { return syncFolder_; }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // The demo remote site's database made afresh.
    FixtureDb remoteSite() const;
    AnswersText answersFor(const FixtureDb& db) const { return {engine_, db.path(), syncFolder_}; }
    QString answersPath() const { return dir_.filePath(QStringLiteral("site.ini")); }
    // Empties the desktop of an earlier case; false when it could not.
    bool clearDesktop() const;

private:
    QTemporaryDir dir_;
    QString desktop_;
    QString engine_;
    QString syncFolder_;
};

#pragma once

#include <QString>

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

#pragma once

// Interface agreed between the helpers; the owner of prefs/ fills in the definitions.
#include <QString>
#include <QStringList>

// The line model of a user's preferences text: split, replace or insert lines, rebuild.
class PreferencesText {
public:
    void SetSource(const QString& text);   // the stored text, before SeparateCommands
    const QString& Source() const;
    void SeparateCommands();
    static QString Parse(const QString& sSrc, int Element, const QString& Delimiter);
    bool UpdateSettings(const QString& SearchVlu, const QString& NewVlu, const QString& PrevTab);
    void BuildCommands();
    const QString& Rebuilt() const;        // the text BuildCommands made
    int CommandCount() const;
    const QStringList& Commands() const;   // lines 1..CommandCount as entries 0..CommandCount-1
};

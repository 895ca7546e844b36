#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The line model of a user's preferences text: split, replace or insert lines, rebuild.
//
// Lines end with CR LF; every other character, a lone CR or LF included, belongs to its line.
// The text ends at the first NUL and after the first line that reads "[End]" once its trailing
// blanks are gone; a text without such a line keeps all of its lines. There is no limit on the
// number of lines or the length of the text, and every operation is linear in the text's length;
// a list of settings is linear in the lines and settings.
class PreferencesText {
public:
    void setSource(const QString& text);  // the stored text, before SeparateCommands
    const QString& source() const;
    void SeparateCommands();
    static QString Parse(const QString& sSrc, int Element, const QString& Delimiter);
    bool UpdateSettings(const QString& SearchVlu, const QString& NewVlu, const QString& PrevTab);
    // The arguments of one UpdateSettings call.
    struct Setting {
        QString search;
        QString line;
        QString section;
    };
    // What UpdateSettings gives for each setting in turn, each seeing what the earlier ones
    // replaced and inserted, in time that grows with the lines and settings, not their product.
    void updateSettingsInOrder(const QList<Setting>& settings);
    void BuildCommands();
    const QString& rebuilt() const;  // the text BuildCommands made
    // The text BuildCommands would make, as pieces in their order: views of the stored text and of
    // the lines set, valid until the next change.
    QList<QStringView> rebuiltPieces() const;
    // Where each line of the text BuildCommands would make comes from: the number of the line of
    // the split text that it keeps (0 for the first), or -1 for a line that an update set there.
    // A kept line may have lost its trailing blanks; kept lines keep their order.
    QList<qsizetype> keptLineNumbers() const;
    int CommandCount() const;
    QStringList Commands() const;  // lines 1..CommandCount as entries 0..CommandCount-1

    // Why a split and rebuild of `text` would lose lines that the engine, reading CR LF lines,
    // would see: line ends that are a CR or LF alone in a text without any CR LF, or a NUL with
    // more text after it; told as the message that the stored text was left as it is. Empty when
    // the text can be rewritten.
    static QString whyNotRewritable(const QString& text);
    // False when the text last split holds neither a NUL nor a CR or LF outside a CR LF pair.
    bool mayHoldLoneLineEnds() const;

private:
    bool viewsSplitText(QStringView line) const;
    bool replaceLinesBeginningWith(const QString& beginning, const QString& line);
    void insertAboveHeader(const QString& line, const QString& header);

    QString source_;
    // The lines view the text that was split and the texts that updates set, which both are kept
    // for them; so a line is never copied, only the text built from them.
    QString viewed_;
    QStringList owned_;
    QList<QStringView> lines_;
    bool mayHoldLoneLineEnds_ = false;
    QString rebuilt_;
};

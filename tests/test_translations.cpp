// The translators' template that lupdate makes from the sources holds every text the pages show:
// window titles, captions, the names and descriptions a screen reader speaks, and the refusals
// a page shows. A text the template lacks could not be translated.
#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>

#include "WizardHarness.h"

namespace {

// The source texts of the template without blanks at their ends, each as a pattern: a numbered
// argument stands for any text.
QList<QRegularExpression> templateSources() {
    QFile file(QStringLiteral(QNSYNC_TS_TEMPLATE));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<QRegularExpression> sources;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == QStringLiteral("source")) {
            QString pattern = QRegularExpression::escape(reader.readElementText().trimmed());
            // An escaped numbered argument, "\%1", stands for any text.
            pattern.replace(QRegularExpression(QStringLiteral(R"(\\%\d)")), QStringLiteral(".+"));
            sources << QRegularExpression(QStringLiteral("\\A(?:%1)\\z").arg(pattern),
                                          QRegularExpression::DotMatchesEverythingOption);
        }
    }
    return sources;
}

// The texts the user reads or hears on a page, trimmed, by where they are.
QMap<QString, QString> shownTexts(const WizardPage* page) {
    QMap<QString, QString> texts;
    texts.insert(page->objectName(), page->windowTitle());
    for (const QWidget* control : page->findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || control->objectName().startsWith("qt_")) {
            continue;
        }
        const QString where = page->objectName() + "." + control->objectName();
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            texts.insert(where, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            texts.insert(where, button->text());
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
            texts.insert(where, frame->title());
        }
        texts.insert(where + " (name)", control->accessibleName());
        texts.insert(where + " (description)", control->accessibleDescription());
    }
    return texts;
}

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private:
    QList<QRegularExpression> sources_;

    bool Found(const QString& text) const {
        // A caption's blanks at its ends are layout, not text: a box's name drops them.
        const QString trimmed = text.trimmed();
        return std::any_of(sources_.begin(), sources_.end(), [&](const QRegularExpression& source) {
            return source.match(trimmed).hasMatch();
        });
    }

private slots:
    void initTestCase() {
        sources_ = templateSources();
        QVERIFY2(!sources_.isEmpty(), QNSYNC_TS_TEMPLATE);
    }

    void everyPageTextIsInTheTemplate() {
        WizardHarness harness;
        harness.Settings().SyncVia = Via::EMail;
        harness.flow.start();
        for (int page = 1; page < WizardFlow::PageCount; ++page) {
            harness.flow.Next(page);
        }
        for (int page = 1; page <= WizardFlow::PageCount; ++page) {
            const QMap<QString, QString> texts = shownTexts(harness.page(page));
            for (auto text = texts.begin(); text != texts.end(); ++text) {
                if (!text.value().trimmed().isEmpty()) {
                    QVERIFY2(Found(text.value()), qPrintable(text.key() + ": " + text.value()));
                }
            }
        }
    }

    // The refusals of the pages, and their box's title.
    void refusalsAreInTheTemplate() {
        WizardHarness harness;
        harness.flow.start();
        harness.click(1, QStringLiteral("Command2"));
        harness.flow.Next(1);
        harness.control<QWidget>(2, QStringLiteral("Text1"))->setProperty("text", QString());
        harness.click(2, QStringLiteral("Command2"));
        QCOMPARE(harness.prompt.messages.size(), 2);
        for (const ScriptedPrompt::ShownMessage& message : harness.prompt.messages) {
            QVERIFY2(Found(message.title), qPrintable(message.title));
            QVERIFY2(Found(message.text), qPrintable(message.text));
        }
    }
};

QTEST_MAIN(TranslationsTest)
#include "test_translations.moc"

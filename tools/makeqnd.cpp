// makeqnd: writes a new sales database file from one or more SQL scripts.
//
//   makeqnd OUTPUT.qnd SCRIPT.sql [SCRIPT.sql ...]
//
// An existing OUTPUT is replaced. Statements end with ';' outside quoted text.
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include "tools/SqlScript.h"

namespace {

// Runs the statements in order and stops at the first that fails; undoing the earlier ones is left
// to main's transaction.
bool runScript(QSqlDatabase& db, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "makeqnd: cannot read " << path << '\n';
        return false;
    }
    const QString script = QString::fromUtf8(file.readAll());
    for (const QString& statement : splitSqlStatements(script)) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            QTextStream(stderr) << "makeqnd: " << path << ": " << query.lastError().text()
                                << "\n  in: " << statement.left(200) << '\n';
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // With the program name dropped, the first entry is the output and the rest are scripts, hence
    // the minimum of two.
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: makeqnd OUTPUT.qnd SCRIPT.sql [SCRIPT.sql ...]\n";
        return 2;
    }
    QFile::remove(args.front());
    bool ok = true;
    {
        // The handle lives in this inner block because removeDatabase below expects no
        // QSqlDatabase still using the connection.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("makeqnd"));
        db.setDatabaseName(args.front());
        if (!db.open()) {
            QTextStream(stderr) << "makeqnd: " << db.lastError().text() << '\n';
            return 1;
        }
        // One transaction spans all the scripts, so a BEGIN inside a script fails as a nested one.
        db.transaction();
        for (const QString& script : args.mid(1)) {
            // After one failure the short circuit skips the later scripts without opening them.
            ok = ok && runScript(db, script);
        }
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("makeqnd"));
    if (!ok) {
        // Reached when a script or the commit failed; the output goes too.
        QFile::remove(args.front());
    }
    return ok ? 0 : 1;
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Answers</name>
    <message>
        <source>&quot;%1&quot; is neither a [section], a key = value line nor a comment.</source>
        <extracomment>%1: the line of the answers file as written, without its blanks at the ends</extracomment>
        <translation>&quot;%1&quot; ist weder eine Zeile [Abschnitt] noch eine Zeile Schlüssel = Wert noch ein Kommentar.</translation>
    </message>
    <message>
        <source>a key before the first [section].</source>
        <translation>ein Schlüssel vor dem ersten [Abschnitt].</translation>
    </message>
    <message>
        <source>missing.</source>
        <translation>fehlt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is none of &quot;%2&quot;.</source>
        <extracomment>%1: the value given in the answers file; %2: the values it may take, each quoted, separated by commas</extracomment>
        <translation>&quot;%1&quot; ist keiner der Werte &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not one of %2, or is given twice.</source>
        <extracomment>%1: one of the values given in the answers file; %2: the values it may take, separated by commas</extracomment>
        <translation>&quot;%1&quot; ist keiner von %2 oder ist doppelt angegeben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither &quot;%2&quot;, &quot;%3&quot; nor a date and a time, e.g. 03/04/2001 10:30am.</source>
        <extracomment>%1: the value given in the answers file; %2 and %3: the words &quot;as found&quot; and &quot;none&quot; of the answers file, which stay as they are</extracomment>
        <translation>&quot;%1&quot; ist weder &quot;%2&quot; noch &quot;%3&quot; noch ein Datum mit Uhrzeit, z. B. 03/04/2001 10:30am.</translation>
    </message>
    <message>
        <source>line %1</source>
        <extracomment>%1: a line number of the answers file</extracomment>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no [section] line.</source>
        <extracomment>%1: the line of the answers file as written</extracomment>
        <translation>&quot;%1&quot; ist keine Zeile [Abschnitt].</translation>
    </message>
    <message>
        <source>no such section.</source>
        <translation>diesen Abschnitt gibt es nicht.</translation>
    </message>
    <message>
        <source>given twice, first on line %1.</source>
        <extracomment>%1: the line number where the same key was given first</extracomment>
        <translation>doppelt angegeben, zuerst in Zeile %1.</translation>
    </message>
    <message>
        <source>no such key.</source>
        <translation>diesen Schlüssel gibt es nicht.</translation>
    </message>
    <message>
        <source>a quoted value must end with its closing quote, and a backslash in it be one of \\, \&quot;, \n, \r or \t.</source>
        <translation>ein Wert in Anführungszeichen muss mit dem schließenden Anführungszeichen enden, und ein Backslash darin muss eines von \\, \&quot;, \n, \r oder \t sein.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1: the path of the answers file; %2: what is wrong with it</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <extracomment>%1: the path of the answers file; %2: where in it, e.g. &quot;line 3, [TimeSetup] Hours&quot;; %3: what is wrong there</extracomment>
        <translation>%1, %2: %3</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <extracomment>%1: the system&apos;s reason, e.g. &quot;No such file or directory&quot;</extracomment>
        <translation>kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>is not UTF-8 text.</source>
        <translation>ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>the e-mail page is not shown for SyncVia = Network.</source>
        <translation>die E-Mail-Seite wird bei SyncVia = Network nicht gezeigt.</translation>
    </message>
    <message>
        <source>qnsyncsetup answers: the choices of the six pages for one site.</source>
        <translation>qnsyncsetup-Antworten: die Auswahl der sechs Seiten für einen Standort.</translation>
    </message>
    <message>
        <source>Run with: qnsyncsetup --answers FILE (add --dry-run to see what would be written).</source>
        <translation>Ausführen mit: qnsyncsetup --answers DATEI (mit --dry-run wird gezeigt, was geschrieben würde).</translation>
    </message>
    <message>
        <source>Reset: &quot;as found&quot; (what page 6 shows the site at hand), &quot;none&quot;, or a date and a time, e.g. 03/04/2001 10:30am.</source>
        <translation>Reset: &quot;as found&quot; (was Seite 6 für den jeweiligen Standort zeigt), &quot;none&quot; oder ein Datum mit Uhrzeit, z. B. 03/04/2001 10:30am.</translation>
    </message>
    <message>
        <source>The answers file was not written: %1</source>
        <extracomment>%1: the system&apos;s reason, e.g. &quot;Permission denied&quot;</extracomment>
        <translation>Die Antwortdatei wurde nicht geschrieben: %1</translation>
    </message>
    <message>
        <source>(no value)</source>
        <translation>(kein Wert)</translation>
    </message>
    <message>
        <source>Preferences of user &quot;%1&quot; (qn_users.Preferences):
</source>
        <extracomment>%1: the sync user&apos;s name; &quot;qn_users.Preferences&quot; is the database column and stays as it is</extracomment>
        <translation>Einstellungen des Benutzers &quot;%1&quot; (qn_users.Preferences):
</translation>
    </message>
    <message>
        <source>no such user: nothing would be written.
</source>
        <translation>diesen Benutzer gibt es nicht: es würde nichts geschrieben.
</translation>
    </message>
    <message>
        <source>Preferences as stored</source>
        <translation>Einstellungen wie gespeichert</translation>
    </message>
    <message>
        <source>Preferences as they would be written</source>
        <translation>Einstellungen, wie sie geschrieben würden</translation>
    </message>
    <message>
        <source>unchanged.
</source>
        <translation>unverändert.
</translation>
    </message>
    <message>
        <source>Last synchronisation of the partner sites (qn_site.LastSync):
</source>
        <translation>Letzte Synchronisation der Partnerstandorte (qn_site.LastSync):
</translation>
    </message>
    <message>
        <source>site %1 &quot;%2&quot;: %3 -&gt; %4
</source>
        <extracomment>%1: the site number; %2: the site&apos;s name; %3: its last synchronisation as stored; %4: the one that would be written</extracomment>
        <translation>Standort %1 &quot;%2&quot;: %3 -&gt; %4
</translation>
    </message>
    <message>
        <source>%1 (no reset)</source>
        <extracomment>%1: the site&apos;s last synchronisation as stored, which stays</extracomment>
        <translation>%1 (kein Zurücksetzen)</translation>
    </message>
    <message>
        <source>Desktop shortcut %1:
%2</source>
        <extracomment>%1: the path of the shortcut file; %2: its contents, on the lines that follow</extracomment>
        <translation>Desktop-Verknüpfung %1:
%2</translation>
    </message>
    <message>
        <source>page %1, [%2]%3</source>
        <extracomment>%1: the page number; %2: the answers file&apos;s section name, which stays as it is; %3: a blank and the key name, or nothing</extracomment>
        <translation>Seite %1, [%2]%3</translation>
    </message>
    <message>
        <source>Dry run: nothing was written to %1 or the desktop.

</source>
        <extracomment>%1: the path of the database file</extracomment>
        <translation>Probelauf: es wurde nichts in %1 oder auf den Desktop geschrieben.

</translation>
    </message>
    <message>
        <source>Engine command line:
%1 %2

</source>
        <extracomment>%1: the path of the engine program; %2: its arguments, which stay as they are</extracomment>
        <translation>Befehlszeile der Engine:
%1 %2

</translation>
    </message>
    <message>
        <source>%1 is set up from %2.
</source>
        <extracomment>%1: the path of the database file; %2: the path of the answers file</extracomment>
        <translation>%1 ist aus %2 eingerichtet.
</translation>
    </message>
    <message>
        <source>%1

Nothing was reset and no shortcut was made.</source>
        <extracomment>%1: why Finish stopped</extracomment>
        <translation>%1

Es wurde nichts zurückgesetzt und keine Verknüpfung angelegt.</translation>
    </message>
    <message>
        <source>page %1, %2</source>
        <extracomment>%1: the page number; %2: the section and key of the answers file, or &quot;--set&quot; and the key</extracomment>
        <translation>Seite %1, %2</translation>
    </message>
    <message>
        <source>page %1, [%2]</source>
        <extracomment>%1: the page number; %2: the section of the answers file, which stays as it is</extracomment>
        <translation>Seite %1, [%2]</translation>
    </message>
    <message>
        <source>refused: %1</source>
        <extracomment>%1: where the run was refused, and why</extracomment>
        <translation>abgelehnt: %1</translation>
    </message>
    <message>
        <source>answers run</source>
        <translation>Antwortlauf</translation>
    </message>
    <message>
        <source>dry run begins</source>
        <translation>Probelauf beginnt</translation>
    </message>
    <message>
        <source>run begins</source>
        <translation>Lauf beginnt</translation>
    </message>
    <message>
        <source>ends with status %1</source>
        <extracomment>%1: the exit status, a number</extracomment>
        <translation>endet mit Status %1</translation>
    </message>
    <message>
        <source>given twice.</source>
        <translation>doppelt angegeben.</translation>
    </message>
    <message>
        <source>a value holds no line break; write one as \n in a quoted value.</source>
        <translation>ein Wert enthält keinen Zeilenumbruch; schreiben Sie ihn als \n in einen Wert in Anführungszeichen.</translation>
    </message>
    <message>
        <source>a value cannot hold a NUL character.</source>
        <translation>ein Wert kann kein NUL-Zeichen enthalten.</translation>
    </message>
    <message>
        <source>names the same site as %1 on line %2.</source>
        <extracomment>%1: the other key of the same site as written, e.g. &quot;User.01&quot;; %2: the line number where it stands</extracomment>
        <translation>nennt denselben Standort wie %1 in Zeile %2.</translation>
    </message>
    <message>
        <source>is not a regular file.</source>
        <translation>ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>is larger than %1 MiB.</source>
        <extracomment>%1: the largest size of an answers file, in MiB</extracomment>
        <translation>ist größer als %1 MiB.</translation>
    </message>
    <message>
        <source>database read, sync user taken</source>
        <translation>Datenbank gelesen, Sync-Benutzer übernommen</translation>
    </message>
    <message>
        <source>interval stored</source>
        <translation>Intervall gespeichert</translation>
    </message>
    <message>
        <source>hours stored</source>
        <translation>Stunden gespeichert</translation>
    </message>
    <message>
        <source>sync folder taken, command line made</source>
        <translation>Sync-Ordner übernommen, Befehlszeile erstellt</translation>
    </message>
    <message>
        <source>partner sites assigned</source>
        <translation>Partnerstandorte zugeordnet</translation>
    </message>
    <message>
        <source>Nothing was written: the database could not be opened for writing</source>
        <translation>Nichts wurde geschrieben: die Datenbank konnte nicht zum Schreiben geöffnet werden</translation>
    </message>
    <message>
        <source>The desktop shortcut could not be made: %1</source>
        <extracomment>%1: why the shortcut could not be made</extracomment>
        <translation>Die Desktop-Verknüpfung konnte nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>The preferences of user &quot;%1&quot; were written and the last extract date and time of the partner sites were reset, but the desktop shortcut was not put in place: %2</source>
        <extracomment>%1: the sync user; %2: why the shortcut could not be put in place</extracomment>
        <translation>Die Einstellungen des Benutzers &quot;%1&quot; wurden geschrieben und Datum und Uhrzeit des letzten Abgleichs der Partnerstandorte zurückgesetzt, aber die Desktop-Verknüpfung wurde nicht an ihren Platz gelegt: %2</translation>
    </message>
    <message>
        <source>The preferences of user &quot;%1&quot; were written (no reset was asked for), but the desktop shortcut was not put in place: %2</source>
        <extracomment>%1: the sync user; %2: why the shortcut could not be put in place</extracomment>
        <translation>Die Einstellungen des Benutzers &quot;%1&quot; wurden geschrieben (kein Zurücksetzen verlangt), aber die Desktop-Verknüpfung wurde nicht an ihren Platz gelegt: %2</translation>
    </message>
    <message>
        <source>checked; the shortcut ready beside its place</source>
        <translation>geprüft; die Verknüpfung liegt neben ihrem Platz bereit</translation>
    </message>
    <message>
        <source>preferences and reset written</source>
        <translation>Einstellungen und Zurücksetzen geschrieben</translation>
    </message>
    <message>
        <source>shortcut put in place</source>
        <translation>Verknüpfung an ihren Platz gelegt</translation>
    </message>
    <message>
        <source>The report file cannot be written: %1</source>
        <extracomment>%1: why, as the system tells it</extracomment>
        <translation>Die Berichtsdatei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The report was not written: %1</source>
        <extracomment>%1: why, as the system tells it</extracomment>
        <translation>Der Bericht wurde nicht geschrieben: %1</translation>
    </message>
    <message>
        <source>The log file cannot be written: %1</source>
        <extracomment>%1: why, as the system tells it</extracomment>
        <translation>Die Protokolldatei kann nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>Completion</name>
    <message>
        <source>Reset last extract date: &quot;%1&quot; is not a date. Enter it as mm/dd/yyyy, e.g. 03/04/2001, or leave the field empty for no reset.</source>
        <extracomment>%1: the date as typed. &quot;Reset last extract date&quot; is the caption of the field on the page; mm/dd/yyyy and 03/04/2001 are the form the field takes and stay as they are</extracomment>
        <translation>Rücksetzdatum: &quot;%1&quot; ist kein Datum. Geben Sie es als mm/dd/yyyy ein, z. B. 03/04/2001, oder lassen Sie das Feld leer, um nichts zurückzusetzen.</translation>
    </message>
    <message>
        <source>Reset last extract Time: &quot;%1&quot; is not a time. Enter it as hh:mmam/pm, e.g. 10:31am, or leave the field empty for no reset.</source>
        <extracomment>%1: the time as typed. &quot;Reset last extract Time&quot; is the caption of the field on the page; hh:mmam/pm and 10:31am are the form the field takes and stay as they are</extracomment>
        <translation>Rücksetzuhrzeit: &quot;%1&quot; ist keine Uhrzeit. Geben Sie sie als hh:mmam/pm ein, z. B. 10:31am, oder lassen Sie das Feld leer, um nichts zurückzusetzen.</translation>
    </message>
    <message>
        <source>The desktop shortcut could not be made: %1

Nothing was reset.</source>
        <extracomment>%1: why the shortcut could not be made</extracomment>
        <translation>Die Desktop-Verknüpfung konnte nicht angelegt werden: %1

Es wurde nichts zurückgesetzt.</translation>
    </message>
    <message>
        <source>The last extract date and time of the partner sites were reset, but the desktop shortcut was not made: %1

To make the shortcut, clear both reset fields, so that the reset is not written again, and press Finish.</source>
        <extracomment>%1: why the shortcut could not be made. &quot;Finish&quot; is the caption of the page&apos;s button</extracomment>
        <translation>Datum und Uhrzeit des letzten Abgleichs der Partnerstandorte wurden zurückgesetzt, aber die Desktop-Verknüpfung wurde nicht angelegt: %1

Um die Verknüpfung anzulegen, leeren Sie beide Rücksetzfelder, damit das Zurücksetzen nicht noch einmal geschrieben wird, und drücken Sie &quot;Fertig&quot;.</translation>
    </message>
    <message>
        <source>The desktop shortcut could not be made: %1</source>
        <extracomment>%1: why the shortcut could not be made</extracomment>
        <translation>Die Desktop-Verknüpfung konnte nicht angelegt werden: %1</translation>
    </message>
</context>
<context>
    <name>DatabaseBackend</name>
    <message>
        <source>Opening &apos;%1&apos; needs this program&apos;s ODBC database plugin %2, which is missing: copy the program again with all its files and folders.</source>
        <extracomment>%1: the path of the database file; %2: the path of the plugin file that is missing</extracomment>
        <translation>Zum Öffnen von &apos;%1&apos; braucht dieses Programm sein ODBC-Datenbank-Plugin %2, das fehlt: Kopieren Sie das Programm erneut mit allen seinen Dateien und Ordnern.</translation>
    </message>
    <message>
        <source>Could not read file &apos;%1&apos;: %2</source>
        <extracomment>%1: the path of the file; %2: the system&apos;s reason, e.g. &quot;Permission denied&quot;</extracomment>
        <translation>Die Datei &apos;%1&apos; konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The database path &apos;%1&apos; cannot be handed to the Access driver: it holds &quot;.dsn&quot;, which the ODBC layer takes for a data source file, and has no short form without it. Rename the file or its folder and choose it again.</source>
        <extracomment>%1: the path of the database file</extracomment>
        <translation>Der Datenbankpfad &apos;%1&apos; kann dem Access-Treiber nicht übergeben werden: er enthält &quot;.dsn&quot;, was die ODBC-Schicht für eine Datenquellendatei hält, und hat keine Kurzform ohne dies. Benennen Sie die Datei oder ihren Ordner um und wählen Sie sie erneut.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a Jet database. Opening it needs the Access driver (ODBC), which is not installed on this computer: install the %2-bit Access Database Engine, the same bitness as this program, and choose the file again.</source>
        <extracomment>%1: the path of the database file; %2: 32 or 64</extracomment>
        <translation>&apos;%1&apos; ist eine Jet-Datenbank. Zum Öffnen wird der Access-Treiber (ODBC) gebraucht, der auf diesem Computer nicht installiert ist: Installieren Sie die %2-Bit-Access Database Engine, mit derselben Bitbreite wie dieses Programm, und wählen Sie die Datei erneut.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a Jet database. Jet files can be opened only on Windows, through the Access Database Engine&apos;s ODBC driver.</source>
        <extracomment>%1: the path of the database file</extracomment>
        <translation>&apos;%1&apos; ist eine Jet-Datenbank. Jet-Dateien lassen sich nur unter Windows öffnen, über den ODBC-Treiber der Access Database Engine.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; is not a database.</source>
        <extracomment>%1: the path of the file</extracomment>
        <translation>Die Datei &apos;%1&apos; ist keine Datenbank.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; is not a database, or holds no table.</source>
        <extracomment>%1: the path of the file</extracomment>
        <translation>Die Datei &apos;%1&apos; ist keine Datenbank oder enthält keine Tabelle.</translation>
    </message>
</context>
<context>
    <name>DatabaseSetup</name>
    <message>
        <source>You must specify a Vantrel Path</source>
        <translation>Sie müssen einen Vantrel-Pfad angeben</translation>
    </message>
    <message>
        <source>You must specify a Quintra Database Path</source>
        <translation>Sie müssen einen Pfad der Quintra-Datenbank angeben</translation>
    </message>
    <message>
        <source>You must specify a Sync User for this site</source>
        <translation>Sie müssen einen Sync-Benutzer für diesen Standort angeben</translation>
    </message>
    <message>
        <source>There is no file %1.</source>
        <extracomment>%1: the path of the file named</extracomment>
        <translation>Die Datei %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a user of site %2 in this database; its users are: %3.</source>
        <extracomment>%1: the user named in the answers file; %2: the site number; %3: the site&apos;s users, separated by commas</extracomment>
        <translation>&quot;%1&quot; ist in dieser Datenbank kein Benutzer des Standorts %2; dessen Benutzer sind: %3.</translation>
    </message>
</context>
<context>
    <name>EMailSetup</name>
    <message>
        <source>Email for Corporate Site</source>
        <translation>E-Mail für die Zentrale</translation>
    </message>
    <message>
        <source>Email for Remote Sites receiving Sync Files</source>
        <translation>E-Mail für Außenstellen, die Sync-Dateien empfangen</translation>
    </message>
    <message>
        <source>You must specify an email address</source>
        <translation>Sie müssen eine E-Mail-Adresse angeben</translation>
    </message>
    <message>
        <source>You must specify a sync user</source>
        <translation>Sie müssen einen Sync-Benutzer angeben</translation>
    </message>
    <message>
        <source>Site %1 is not among the partner sites in this database.</source>
        <extracomment>%1: the site number named in the answers file</extracomment>
        <translation>Der Standort %1 gehört in dieser Datenbank nicht zu den Partnerstandorten.</translation>
    </message>
</context>
<context>
    <name>ExitStatus</name>
    <message>
        <source>everything was written (a dry run: everything could be)</source>
        <translation>alles wurde geschrieben (ein Probelauf: alles könnte geschrieben werden)</translation>
    </message>
    <message>
        <source>refused, nothing written: a step refused, the answers file is damaged, or there is no display for the pages</source>
        <translation>abgelehnt, nichts geschrieben: ein Schritt lehnte ab, die Antwortdatei ist beschädigt, oder es gibt keine Anzeige für die Seiten</translation>
    </message>
    <message>
        <source>a usage error</source>
        <translation>falscher Aufruf</translation>
    </message>
    <message>
        <source>the site file was held by another program beyond the wait, nothing written (try again later)</source>
        <translation>die Standortdatei war über die Wartezeit hinaus von einem anderen Programm belegt, nichts geschrieben (später erneut versuchen)</translation>
    </message>
    <message>
        <source>written in part, as the message says</source>
        <translation>teilweise geschrieben, wie die Meldung sagt</translation>
    </message>
    <message>
        <source>the pages were ended by Exit before Finish (what page 6 wrote, if it was shown, stays written)</source>
        <translation>die Seiten wurden vor &quot;Fertig&quot; mit &quot;Beenden&quot; verlassen (was Seite 6 schrieb, falls sie gezeigt wurde, bleibt geschrieben)</translation>
    </message>
</context>
<context>
    <name>IntervalSetup</name>
    <message>
        <source>Sync Interval is required</source>
        <translation>Das Sync-Intervall ist erforderlich</translation>
    </message>
    <message>
        <source>Sync Interval unit must be %1, %2 or %3</source>
        <extracomment>%1, %2, %3: the engine&apos;s unit names &quot;Minutes&quot;, &quot;Hours&quot; and &quot;Days&quot;, which stay as they are</extracomment>
        <translation>Die Einheit des Sync-Intervalls muss %1, %2 oder %3 sein</translation>
    </message>
</context>
<context>
    <name>LastSyncReset</name>
    <message>
        <source>The partner sites could not be reset: another user changed or deleted some of them.</source>
        <translation>Die Partnerstandorte konnten nicht zurückgesetzt werden: ein anderer Benutzer hat einige davon geändert oder gelöscht.</translation>
    </message>
</context>
<context>
    <name>NetworkSetup</name>
    <message>
        <source>The drive %1 cannot be read. The folder stays %2.</source>
        <extracomment>%1: the drive chosen; %2: the path of the folder shown before</extracomment>
        <translation>Das Laufwerk %1 kann nicht gelesen werden. Der Ordner bleibt %2.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read. The folder stays %2.</source>
        <extracomment>%1: the path of the folder chosen; %2: the path of the folder shown before</extracomment>
        <translation>Der Ordner %1 kann nicht gelesen werden. Der Ordner bleibt %2.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist or cannot be read.</source>
        <extracomment>%1: the path of the folder</extracomment>
        <translation>Der Ordner %1 existiert nicht oder kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>NoteFile</name>
    <message>
        <source>

[The set-up note is longer than %1 KiB and was cut here.]</source>
        <extracomment>%1: the most the note shows, in KiB</extracomment>
        <translation>

[Der Hinweis zur Einrichtung ist länger als %1 KiB und wurde hier abgeschnitten.]</translation>
    </message>
</context>
<context>
    <name>NoteView</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
</context>
<context>
    <name>PageSequence</name>
    <message>
        <source>&quot;%1&quot; is a relative path; give the full path.</source>
        <extracomment>%1: the path as the answers file gives it</extracomment>
        <translation>&quot;%1&quot; ist ein relativer Pfad; geben Sie den vollständigen Pfad an.</translation>
    </message>
</context>
<context>
    <name>PreferencesText</name>
    <message>
        <source>The stored preferences text holds a NUL character with more text after it, and all of that would be lost. The text was left exactly as stored.</source>
        <translation>Der gespeicherte Einstellungstext enthält ein NUL-Zeichen mit weiterem Text danach, und all das ginge verloren. Der Text blieb genau wie gespeichert.</translation>
    </message>
    <message>
        <source>The stored preferences text has lines that end in CR alone instead of CR LF, so its lines cannot be told apart without losing some. The text was left exactly as stored.</source>
        <translation>Der gespeicherte Einstellungstext hat Zeilen, die nur mit CR statt mit CR LF enden, daher lassen sich seine Zeilen nicht trennen, ohne einige zu verlieren. Der Text blieb genau wie gespeichert.</translation>
    </message>
    <message>
        <source>The stored preferences text has lines that end in LF alone instead of CR LF, so its lines cannot be told apart without losing some. The text was left exactly as stored.</source>
        <translation>Der gespeicherte Einstellungstext hat Zeilen, die nur mit LF statt mit CR LF enden, daher lassen sich seine Zeilen nicht trennen, ohne einige zu verlieren. Der Text blieb genau wie gespeichert.</translation>
    </message>
</context>
<context>
    <name>PreferencesUpdate</name>
    <message>
        <source>The folder for sync files (SyncPath) holds a line break or NUL character, which would split its line: &quot;%1&quot;. Correct it and try again.</source>
        <extracomment>%1: the folder&apos;s path, its line breaks shown as symbols. &quot;SyncPath&quot; is the preferences key and stays as it is</extracomment>
        <translation>Der Ordner für Sync-Dateien (SyncPath) enthält einen Zeilenumbruch oder ein NUL-Zeichen, das seine Zeile teilen würde: &quot;%1&quot;. Korrigieren Sie ihn und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The address for error reports (EMail errors to) holds a line break or NUL character, which would split its line: &quot;%1&quot;. Correct it and try again.</source>
        <extracomment>%1: the address, its line breaks shown as symbols. &quot;EMail errors to&quot; is the caption of the field on page 5</extracomment>
        <translation>Die Adresse für Fehlerberichte (Fehler an) enthält einen Zeilenumbruch oder ein NUL-Zeichen, das ihre Zeile teilen würde: &quot;%1&quot;. Korrigieren Sie sie und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The short name (ShortName) of site &quot;%1&quot; holds a line break or NUL character, which would split its line: &quot;%2&quot;. Correct it and try again.</source>
        <extracomment>%1: the site&apos;s name; %2: its short name, its line breaks shown as symbols. &quot;ShortName&quot; is the database column and stays as it is</extracomment>
        <translation>Der Kurzname (ShortName) des Standorts &quot;%1&quot; enthält einen Zeilenumbruch oder ein NUL-Zeichen, das seine Zeile teilen würde: &quot;%2&quot;. Korrigieren Sie ihn und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The e-mail address for site &quot;%1&quot; holds a line break or NUL character, which would split its line: &quot;%2&quot;. Correct it and try again.</source>
        <extracomment>%1: the site&apos;s name; %2: the address, its line breaks shown as symbols</extracomment>
        <translation>Die E-Mail-Adresse für den Standort &quot;%1&quot; enthält einen Zeilenumbruch oder ein NUL-Zeichen, das ihre Zeile teilen würde: &quot;%2&quot;. Korrigieren Sie sie und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The stored line &quot;%1&quot; holds a CR or LF alone, and replacing the line would lose what follows it. The text was left exactly as stored.</source>
        <extracomment>%1: the stored line, its line breaks shown as symbols</extracomment>
        <translation>Die gespeicherte Zeile &quot;%1&quot; enthält ein einzelnes CR oder LF, und beim Ersetzen der Zeile ginge verloren, was darauf folgt. Der Text blieb genau wie gespeichert.</translation>
    </message>
    <message>
        <source>The stored preferences text holds a UTF-16 unit that is half of a character, which a rewrite would lose. The text was left exactly as stored.</source>
        <translation>Der gespeicherte Einstellungstext enthält eine UTF-16-Einheit, die nur ein halbes Zeichen ist und beim Neuschreiben verloren ginge. Der Text blieb genau wie gespeichert.</translation>
    </message>
    <message>
        <source>The synchronisation settings of this site were not written into the preferences of user &quot;%1&quot;</source>
        <extracomment>%1: the sync user&apos;s name</extracomment>
        <translation>Die Synchronisationseinstellungen dieses Standorts wurden nicht in die Einstellungen des Benutzers &quot;%1&quot; geschrieben</translation>
    </message>
</context>
<context>
    <name>ProgramOptions</name>
    <message>
        <source>--save-answers keeps the choices made in the pages; with --answers there are none</source>
        <translation>--save-answers hält die Auswahl auf den Seiten fest; mit --answers gibt es keine</translation>
    </message>
    <message>
        <source>Displays this help and ends.</source>
        <translation>Zeigt diese Hilfe und endet.</translation>
    </message>
    <message>
        <source>Displays the version and ends.</source>
        <translation>Zeigt die Version und endet.</translation>
    </message>
    <message>
        <source>Sets the site up without a window: runs the pages&apos; steps with the choices in &lt;file&gt;, an INI file with one section a page, as --save-answers writes it.</source>
        <translation>Richtet den Standort ohne Fenster ein: führt die Schritte der Seiten mit der Auswahl in &lt;Datei&gt; aus, einer INI-Datei mit einem Abschnitt je Seite, wie --save-answers sie schreibt.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>With --answers: prints what would be written (the preferences text as a unified diff, each partner site&apos;s LastSync before and after, the engine command line, the shortcut file and where it would go) and writes nothing.</source>
        <translation>Mit --answers: gibt aus, was geschrieben würde (den Einstellungstext als Unified Diff, LastSync jedes Partnerstandorts vorher und nachher, die Befehlszeile der Engine, die Verknüpfungsdatei und wohin sie käme), und schreibt nichts.</translation>
    </message>
    <message>
        <source>Writes the choices made in the pages to &lt;file&gt; at Finish, as answers for the next site (nothing secret is in them).</source>
        <translation>Schreibt bei &quot;Fertig&quot; die Auswahl auf den Seiten in &lt;Datei&gt;, als Antworten für den nächsten Standort (nichts Geheimes steht darin).</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <extracomment>%1: the program&apos;s name, qnsyncsetup</extracomment>
        <translation>Aufruf: %1 [Optionen]</translation>
    </message>
    <message>
        <source>takes no arguments: %1</source>
        <extracomment>%1: the arguments that were given, separated by blanks</extracomment>
        <translation>nimmt keine Argumente: %1</translation>
    </message>
    <message>
        <source>--%1 goes only with --answers</source>
        <extracomment>%1: the name of the option, which stays as it is</extracomment>
        <translation>--%1 geht nur zusammen mit --answers</translation>
    </message>
    <message>
        <source>--save-answers needs a file name</source>
        <translation>--save-answers braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>Prepares one site of the Quintra sales package for synchronisation with Vantrel: six pages that read the site database, collect the schedule and the transport, and make a desktop shortcut for QNSync.exe.
Diagnostics: QT_LOGGING_RULES=&quot;qnsync.*=true&quot;.</source>
        <translation>Richtet einen Standort des Quintra-Vertriebspakets für die Synchronisation mit Vantrel ein: sechs Seiten, die die Datenbank des Standorts lesen, Zeitplan und Übertragungsweg erfassen und eine Desktop-Verknüpfung für QNSync.exe anlegen.
Diagnose: QT_LOGGING_RULES=&quot;qnsync.*=true&quot;.</translation>
    </message>
    <message>
        <source>With --answers: gives &lt;key&gt; of the answers file this value for this run, in whichever section it belongs to, over the file&apos;s own line or where the file has none; repeatable, e.g. --set DatabasePath=/srv/sites/remote7.qnd --set User.5=SYNC5.</source>
        <translation>Mit --answers: gibt &lt;Schlüssel&gt; der Antwortdatei für diesen Lauf diesen Wert, in dem Abschnitt, zu dem er gehört, anstelle der Zeile der Datei oder wo die Datei keine hat; wiederholbar, z. B. --set DatabasePath=/srv/sites/remote7.qnd --set User.5=SYNC5.</translation>
    </message>
    <message>
        <source>key=value</source>
        <translation>Schlüssel=Wert</translation>
    </message>
    <message>
        <source>With --answers: appends a line for each step to &lt;file&gt;, with its time, the answers file and the site file.</source>
        <translation>Mit --answers: hängt für jeden Schritt eine Zeile an &lt;Datei&gt; an, mit ihrer Zeit, der Antwortdatei und der Standortdatei.</translation>
    </message>
    <message>
        <source>With --answers: writes the run to &lt;file&gt; as one JSON object: its status, the answers and site files, and what was written (a dry run: what would be) or the refusal.</source>
        <translation>Mit --answers: schreibt den Lauf als ein JSON-Objekt in &lt;Datei&gt;: seinen Status, die Antwort- und die Standortdatei und was geschrieben wurde (ein Probelauf: was geschrieben würde) oder die Ablehnung.</translation>
    </message>
    <message>
        <source>--set takes key=value, e.g. --set SyncUser=SYNC5</source>
        <translation>--set erwartet Schlüssel=Wert, z. B. --set SyncUser=SYNC5</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <translation>Exit-Status:</translation>
    </message>
</context>
<context>
    <name>QNSyncSetup1</name>
    <message>
        <source>Operating System</source>
        <translation>Betriebssystem</translation>
    </message>
    <message>
        <source>Windows 9x/Me</source>
        <translation>Windows 9x/Me</translation>
    </message>
    <message>
        <source>Windows NT/W2K/XP</source>
        <translation>Windows NT/W2K/XP</translation>
    </message>
    <message>
        <source>Sync Via</source>
        <translation>Sync über</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netz</translation>
    </message>
    <message>
        <source>EMail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>DB Type</source>
        <translation>DB-Typ</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Remote</source>
        <translation>Remote</translation>
    </message>
    <message>
        <source>Quintra 5.0 Database</source>
        <translation>Quintra-5.0-Datenbank</translation>
    </message>
    <message>
        <source>QNSync.exe location</source>
        <translation>Ort von QNSync.exe</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Suchen…</translation>
    </message>
    <message>
        <source>Browse for the Vantrel program</source>
        <translation>Das Vantrel-Programm suchen</translation>
    </message>
    <message>
        <source>Quintra Database Path</source>
        <translation>Pfad der Quintra-Datenbank</translation>
    </message>
    <message>
        <source>Browse for the site database</source>
        <translation>Die Datenbank des Standorts suchen</translation>
    </message>
    <message>
        <source>Quintra user for this site (you must have this user associated with this site in QN ADMIN for synchronization to work).</source>
        <translation>Quintra-Benutzer dieses Standorts (er muss in QN ADMIN diesem Standort zugeordnet sein, damit die Synchronisation gelingt).</translation>
    </message>
    <message>
        <source>Vantrel Database Setup</source>
        <translation>Vantrel: Datenbank einrichten</translation>
    </message>
    <message>
        <source>Connect to Vantrel</source>
        <translation>Mit Vantrel verbinden</translation>
    </message>
    <message>
        <source>Connect to Quintra Database</source>
        <translation>Mit der Quintra-Datenbank verbinden</translation>
    </message>
</context>
<context>
    <name>QNSyncSetup2</name>
    <message>
        <source>Synchronization Interval (The frequency Vantrel will wake up to see if it is time to run sync: one hour is recomended).</source>
        <translation>Synchronisationsintervall (wie oft Vantrel aufwacht, um zu prüfen, ob synchronisiert werden soll: empfohlen ist eine Stunde).</translation>
    </message>
    <message>
        <source>Synchronization Interval unit</source>
        <translation>Einheit des Synchronisationsintervalls</translation>
    </message>
    <message>
        <source>Close Vantrel when synchronization complete (unchecked will leave Vantrel open to run at the next command line specified interval)</source>
        <translation>Vantrel nach der Synchronisation beenden (ohne Haken bleibt Vantrel offen und läuft im nächsten Intervall, das die Befehlszeile angibt)</translation>
    </message>
    <message>
        <source>Add &quot;/wait&quot; to the Vantrel command line</source>
        <translation>&quot;/wait&quot; an die Befehlszeile von Vantrel anhängen</translation>
    </message>
    <message>
        <source>Days of the week to run Vantrel</source>
        <translation>Wochentage, an denen Vantrel läuft</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Vantrel Interval Setup</source>
        <translation>Vantrel: Intervall einrichten</translation>
    </message>
</context>
<context>
    <name>QNSyncSetup3</name>
    <message>
        <source>%1:00 am</source>
        <extracomment>%1: the hour on a 12-hour clock, 12 and 1 to 11; a time before noon</extracomment>
        <translation>%1:00 am</translation>
    </message>
    <message>
        <source>%1:00 pm</source>
        <extracomment>%1: the hour on a 12-hour clock, 12 and 1 to 11; a time after noon</extracomment>
        <translation>%1:00 pm</translation>
    </message>
    <message>
        <source>Hours of the day to run Vantrel</source>
        <translation>Stunden des Tages, zu denen Vantrel läuft</translation>
    </message>
    <message>
        <source>Minutes past the hour to execute Vantrel</source>
        <translation>Minuten nach der vollen Stunde, zu denen Vantrel läuft</translation>
    </message>
    <message>
        <source>:00</source>
        <translation>:00</translation>
    </message>
    <message>
        <source>:15</source>
        <translation>:15</translation>
    </message>
    <message>
        <source>:30</source>
        <translation>:30</translation>
    </message>
    <message>
        <source>:45</source>
        <translation>:45</translation>
    </message>
    <message>
        <source>Vantrel Time Setup</source>
        <translation>Vantrel: Uhrzeiten einrichten</translation>
    </message>
</context>
<context>
    <name>QNSyncSetup4</name>
    <message>
        <source>Directory where sync files should be stored (SyncPath)</source>
        <translation>Verzeichnis für die Sync-Dateien (SyncPath)</translation>
    </message>
    <message>
        <source>Folder where sync files should be stored (SyncPath)</source>
        <translation>Ordner für die Sync-Dateien (SyncPath)</translation>
    </message>
    <message>
        <source>Vantrel Setup for Network</source>
        <translation>Vantrel: Einrichtung für Netzwerk</translation>
    </message>
</context>
<context>
    <name>QNSyncSetup5</name>
    <message>
        <source>EMail errors to</source>
        <translation>Fehler an</translation>
    </message>
    <message>
        <source>Select sync site</source>
        <translation>Sync-Standort wählen</translation>
    </message>
    <message>
        <source>Sync user for this site (Must have user&apos;s site set to this site)</source>
        <translation>Sync-Benutzer (sein Standort muss dieser Standort sein)</translation>
    </message>
    <message>
        <source>Send sync files to EMail address</source>
        <translation>Sync-Dateien an E-Mail-Adresse senden</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Vantrel Setup for EMail</source>
        <translation>Vantrel: Einrichtung für E-Mail</translation>
    </message>
</context>
<context>
    <name>QNSyncSetup6</name>
    <message>
        <source>Reset last extract date</source>
        <translation>Rücksetzdatum</translation>
    </message>
    <message>
        <source>Reset last extract Time</source>
        <translation>Rücksetzuhrzeit</translation>
    </message>
    <message>
        <source>Vantrel shortcut name</source>
        <translation>Vantrel-Verknüpfung</translation>
    </message>
    <message>
        <source>Set Up Note</source>
        <translation>Hinweis zur Einrichtung</translation>
    </message>
    <message>
        <source>Vantrel Complete Setup</source>
        <translation>Vantrel: Einrichtung abschließen</translation>
    </message>
</context>
<context>
    <name>Recordset</name>
    <message>
        <source>Item not found in this collection: field &apos;%1&apos; of %2.</source>
        <extracomment>%1: the field&apos;s name; %2: the table&apos;s name, both as in the database</extracomment>
        <translation>Element nicht in dieser Auflistung gefunden: Feld &apos;%1&apos; von %2.</translation>
    </message>
    <message>
        <source>The record could not be read: its key field %1 of %2 holds no value, so the record cannot be found again.</source>
        <extracomment>%1: the key field&apos;s name; %2: the table&apos;s name, both as in the database</extracomment>
        <translation>Der Datensatz konnte nicht gelesen werden: sein Schlüsselfeld %1 von %2 hat keinen Wert, daher lässt sich der Datensatz nicht wiederfinden.</translation>
    </message>
    <message>
        <source>The record could not be read: its key field %1 of %2 holds bytes that are no valid text, so the record cannot be found again.</source>
        <extracomment>%1: the key field&apos;s name; %2: the table&apos;s name, both as in the database</extracomment>
        <translation>Der Datensatz konnte nicht gelesen werden: sein Schlüsselfeld %1 von %2 enthält Bytes, die kein gültiger Text sind, daher lässt sich der Datensatz nicht wiederfinden.</translation>
    </message>
    <message>
        <source>The record could not be read: another user changed or deleted it.</source>
        <translation>Der Datensatz konnte nicht gelesen werden: ein anderer Benutzer hat ihn geändert oder gelöscht.</translation>
    </message>
    <message>
        <source>The record could not be saved: its key field %1 of %2 holds no value, so the record cannot be found again.</source>
        <extracomment>%1: the key field&apos;s name; %2: the table&apos;s name, both as in the database</extracomment>
        <translation>Der Datensatz konnte nicht gespeichert werden: sein Schlüsselfeld %1 von %2 hat keinen Wert, daher lässt sich der Datensatz nicht wiederfinden.</translation>
    </message>
    <message>
        <source>The record could not be saved: its key field %1 of %2 holds bytes that are no valid text, so the record cannot be found again.</source>
        <extracomment>%1: the key field&apos;s name; %2: the table&apos;s name, both as in the database</extracomment>
        <translation>Der Datensatz konnte nicht gespeichert werden: sein Schlüsselfeld %1 von %2 enthält Bytes, die kein gültiger Text sind, daher lässt sich der Datensatz nicht wiederfinden.</translation>
    </message>
    <message>
        <source>The record could not be saved: another user changed or deleted it.</source>
        <translation>Der Datensatz konnte nicht gespeichert werden: ein anderer Benutzer hat ihn geändert oder gelöscht.</translation>
    </message>
    <message>
        <source>No current record.</source>
        <translation>Kein aktueller Datensatz.</translation>
    </message>
    <message>
        <source>Invalid use of Null: field &apos;%1&apos; of %2 holds no value.</source>
        <extracomment>%1: the field&apos;s name; %2: the table&apos;s name, both as in the database</extracomment>
        <translation>Unzulässige Verwendung von Null: Feld &apos;%1&apos; von %2 hat keinen Wert.</translation>
    </message>
    <message>
        <source>Type mismatch: field &apos;%1&apos; of %2 holds no whole number.</source>
        <extracomment>%1: the field&apos;s name; %2: the table&apos;s name, both as in the database</extracomment>
        <translation>Typen unverträglich: Feld &apos;%1&apos; von %2 enthält keine ganze Zahl.</translation>
    </message>
    <message>
        <source>Cannot update: table %1 has no primary key.</source>
        <extracomment>%1: the table&apos;s name as in the database</extracomment>
        <translation>Aktualisieren nicht möglich: die Tabelle %1 hat keinen Primärschlüssel.</translation>
    </message>
    <message>
        <source>Update or CancelUpdate without AddNew or Edit.</source>
        <translation>Update oder CancelUpdate ohne AddNew oder Edit.</translation>
    </message>
    <message>
        <source>Cannot read: table %1 has no primary key.</source>
        <extracomment>%1: the table&apos;s name as in the database</extracomment>
        <translation>Lesen nicht möglich: die Tabelle %1 hat keinen Primärschlüssel.</translation>
    </message>
</context>
<context>
    <name>SalesDatabase</name>
    <message>
        <source>No database file has been chosen.</source>
        <translation>Es wurde keine Datenbankdatei gewählt.</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <extracomment>%1: the path of the file</extracomment>
        <translation>Die Datei &apos;%1&apos; wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>ShellHelpers</name>
    <message>
        <source>Vantrel synchronisation of site %1 (Remote), database %2</source>
        <extracomment>The shortcut&apos;s description. %1: the site number; %2: the path of the database file. &quot;Remote&quot; is the database type as page 1 names it</extracomment>
        <translation>Vantrel-Synchronisation des Standorts %1 (Remote), Datenbank %2</translation>
    </message>
    <message>
        <source>Vantrel synchronisation of site %1 (Master), database %2</source>
        <extracomment>The shortcut&apos;s description. %1: the site number; %2: the path of the database file. &quot;Master&quot; is the database type as page 1 names it</extracomment>
        <translation>Vantrel-Synchronisation des Standorts %1 (Master), Datenbank %2</translation>
    </message>
</context>
<context>
    <name>ShellLink</name>
    <message>
        <source>The folder &quot;%1&quot; is not known.</source>
        <extracomment>%1: the name of the folder asked for</extracomment>
        <translation>Der Ordner &quot;%1&quot; ist nicht bekannt.</translation>
    </message>
    <message>
        <source>Cannot write the shortcut &quot;%1&quot;: %2</source>
        <extracomment>%1: the path of the shortcut file; %2: the system&apos;s reason</extracomment>
        <translation>Die Verknüpfung &quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The shortcut needs a name.</source>
        <translation>Die Verknüpfung braucht einen Namen.</translation>
    </message>
    <message>
        <source>A shortcut name cannot begin with &quot;.&quot;.</source>
        <translation>Ein Verknüpfungsname kann nicht mit &quot;.&quot; beginnen.</translation>
    </message>
    <message>
        <source>A shortcut name cannot hold &quot;/&quot;.</source>
        <translation>Ein Verknüpfungsname kann kein &quot;/&quot; enthalten.</translation>
    </message>
    <message>
        <source>A shortcut name cannot hold control characters.</source>
        <translation>Ein Verknüpfungsname kann keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>The shortcut name is too long: the launcher&apos;s file name would have %1 bytes, and can have at most %2.</source>
        <extracomment>%1: the bytes the file name would have; %2: the most it can have</extracomment>
        <translation>Der Verknüpfungsname ist zu lang: der Dateiname des Starters hätte %1 Bytes und darf höchstens %2 haben.</translation>
    </message>
    <message>
        <source>The shortcut needs a program to start.</source>
        <translation>Die Verknüpfung braucht ein Programm, das sie startet.</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;.</source>
        <extracomment>%1: the path of the folder</extracomment>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a link; the shortcut was not written.</source>
        <extracomment>%1: the path of the shortcut file</extracomment>
        <translation>&quot;%1&quot; ist ein Link; die Verknüpfung wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>Cannot write the shortcut &quot;%1&quot;: a folder stands in its place.</source>
        <extracomment>%1: the path of the shortcut file</extracomment>
        <translation>Die Verknüpfung &quot;%1&quot; kann nicht geschrieben werden: an ihrer Stelle steht ein Ordner.</translation>
    </message>
    <message>
        <source>Cannot write the shortcut &quot;%1&quot;: it is no plain file.</source>
        <extracomment>%1: the path of the shortcut file</extracomment>
        <translation>Die Verknüpfung &quot;%1&quot; kann nicht geschrieben werden: sie ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>Cannot replace the shortcut &quot;%1&quot;: %2</source>
        <extracomment>%1: the path of the shortcut file; %2: the system&apos;s reason</extracomment>
        <translation>Die Verknüpfung &quot;%1&quot; kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>The desktop folder &quot;%1&quot; is no folder.</source>
        <extracomment>%1: the path of the desktop folder</extracomment>
        <translation>Der Desktop-Ordner &quot;%1&quot; ist kein Ordner.</translation>
    </message>
</context>
<context>
    <name>SyncTimestamp</name>
    <message>
        <source>&quot;%1&quot; is not a date; use month/day/year, e.g. 03/04/2001.</source>
        <extracomment>%1: the date as typed; 03/04/2001 is the form the date takes and stays as it is</extracomment>
        <translation>&quot;%1&quot; ist kein Datum; verwenden Sie Monat/Tag/Jahr, z. B. 03/04/2001.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time; use e.g. 10:31am, 10:31 PM or 22:31.</source>
        <extracomment>%1: the time as typed; 10:31am, 10:31 PM and 22:31 are forms the time takes and stay as they are</extracomment>
        <translation>&quot;%1&quot; ist keine Uhrzeit; verwenden Sie z. B. 10:31am, 10:31 PM oder 22:31.</translation>
    </message>
</context>
<context>
    <name>UserError</name>
    <message>
        <source>%1:
%2</source>
        <extracomment>%1: what was being done, e.g. &quot;The desktop shortcut could not be made&quot;; %2: why it failed</extracomment>
        <translation>%1:
%2</translation>
    </message>
    <message>
        <source>

File: %1</source>
        <extracomment>%1: the path of the file the failure concerns</extracomment>
        <translation>

Datei: %1</translation>
    </message>
</context>
<context>
    <name>WizardPage</name>
    <message>
        <source>&lt;&lt; Previous</source>
        <translation>&lt;&lt; Zurück</translation>
    </message>
    <message>
        <source>Next &gt;&gt;</source>
        <translation>Weiter &gt;&gt;</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>An unexpected failure stopped this step</source>
        <translation>Ein unerwarteter Fehler hat diesen Schritt abgebrochen</translation>
    </message>
    <message>
        <source>An unexpected failure stopped this step.</source>
        <translation>Ein unerwarteter Fehler hat diesen Schritt abgebrochen.</translation>
    </message>
    <message>
        <source>Required Field</source>
        <translation>Pflichtfeld</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>qnsyncsetup: no display is available; the setup wizard needs a graphical desktop (set DISPLAY, or start it from a desktop session).
</source>
        <translation>qnsyncsetup: keine Anzeige verfügbar; der Einrichtungsassistent braucht eine grafische Arbeitsumgebung (DISPLAY setzen oder aus einer Desktop-Sitzung starten).
</translation>
    </message>
</context>
</TS>

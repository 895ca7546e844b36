-- The tables of a sales database that the setup wizard reads, with a few of the columns and
-- tables it leaves alone, as a site's real file has them.
CREATE TABLE quintra (
    SyncType     TEXT,
    SiteID       INTEGER,
    Version      TEXT,
    CompanyName  TEXT,
    LastBackup   REAL
);

CREATE TABLE qn_site (
    SiteID      INTEGER PRIMARY KEY,
    Name        TEXT,
    ShortName   TEXT,
    StartingID  INTEGER,
    LastSync    REAL,
    Time_Stamp  REAL,
    City        TEXT,
    Phone       TEXT
);

CREATE TABLE qn_users (
    UserID        INTEGER PRIMARY KEY,
    Name          TEXT,
    SiteID        INTEGER,
    EmailAddress  TEXT,
    Preferences   TEXT,
    Time_Stamp    REAL,
    FullName      TEXT,
    Territory     TEXT
);

CREATE TABLE qn_customers (
    CustomerID  INTEGER PRIMARY KEY,
    Company     TEXT,
    SiteID      INTEGER,
    Time_Stamp  REAL
);

CREATE INDEX qn_users_name ON qn_users (Name);
CREATE INDEX qn_site_lastsync ON qn_site (LastSync);

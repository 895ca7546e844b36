-- Demo remote database of the Eastern Branch: it knows the corporate site and itself.
INSERT INTO quintra (SyncType, SiteID, Version, CompanyName, LastBackup)
VALUES ('R', 2, '5.0', 'Harbour Office Supply', 38000.5);

INSERT INTO qn_site (SiteID, Name, ShortName, StartingID, LastSync, Time_Stamp, City, Phone) VALUES
    (1, 'Head Office', 'HQ', 1, 36954.43819, 46001.5, 'Portsmouth', '555-0100'),
    (2, 'Eastern Branch', 'East', 1000001, 46003.43819, 46003.43819, 'Norwich', '555-0120');

INSERT INTO qn_users (Name, SiteID, EmailAddress, Preferences, Time_Stamp, FullName, Territory) VALUES
    ('SYNCHQ', 1, 'sync@hq.example', '', 46001.5, 'Corporate sync account', 'All'),
    ('SYNCEAST', 2, 'sync@east.example',
     replace('[General]|StartPage=Contacts||[Tuning]|CacheSize=256|||[Word Processing]|Editor=Internal||[End]|', '|', char(13, 10)),
     46003.4, 'Eastern sync account', 'East'),
    ('Tom Baker', 2, 'tom@east.example',
     replace('[General]|StartPage=Calendar||[Tuning]|CacheSize=128||[Word Processing]|Editor=Internal||[End]|', '|', char(13, 10)),
     46003.4, 'Tom Baker', 'East');

INSERT INTO qn_customers (Company, SiteID, Time_Stamp) VALUES ('Bramble & Sons', 2, 46003.4);

-- Demo master (corporate) database: the corporate site and three remote sites.
INSERT INTO quintra (SyncType, SiteID, Version, CompanyName, LastBackup)
VALUES ('M', 1, '5.0', 'Harbour Office Supply', 38000.5);

INSERT INTO qn_site (SiteID, Name, ShortName, StartingID, LastSync, Time_Stamp, City, Phone) VALUES
    (1, 'Head Office', 'HQ', 1, 46001.5, 46001.5, 'Portsmouth', '555-0100'),
    (2, 'Eastern Branch', 'East', 1000001, 46003.43819, 46003.43819, 'Norwich', '555-0120'),
    (3, 'Western Branch', 'West', 2000001, 46002.75, 46002.75, 'Exeter', '555-0130'),
    (4, 'Northern Branch', 'North', 3000001, NULL, 0, 'Leeds', '555-0140');

INSERT INTO qn_users (Name, SiteID, EmailAddress, Preferences, Time_Stamp, FullName, Territory) VALUES
    ('SYNCHQ', 1, 'sync@hq.example',
     replace('[General]|StartPage=Contacts|ConfirmDelete=1||[Tuning]|CacheSize=512|SyncPath=C:\QNSYNC\|||[Word Processing]|Editor=Internal|Template=letter.dot||[End]|', '|', char(13, 10)),
     46001.5, 'Corporate sync account', 'All'),
    ('Maria O''Neill', 1, 'maria@hq.example',
     replace('[General]|StartPage=Calendar||[Tuning]|CacheSize=256||[Word Processing]|Editor=Internal||[End]|', '|', char(13, 10)),
     46001.5, 'Maria O''Neill', 'South'),
    ('SYNCEAST', 2, 'sync@east.example', '', 46003.4, 'Eastern sync account', 'East'),
    ('Tom Baker', 2, NULL, NULL, 0, 'Tom Baker', 'East'),
    ('SYNCWEST', 3, 'sync@west.example', '', 46002.7, 'Western sync account', 'West'),
    ('SYNCNORTH', 4, '', '', 0, 'Northern sync account', 'North');

INSERT INTO qn_customers (Company, SiteID, Time_Stamp) VALUES
    ('Bramble & Sons', 2, 46003.4), ('Quayside Marine', 3, 46002.7), ('Atlas Freight', 1, 46001.5);

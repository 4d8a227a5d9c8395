-- The tax body the letters to the tax office are addressed to: one row.
CREATE TABLE DA_ORGANO (
    "INDEX" INTEGER   NOT NULL PRIMARY KEY,
    ORG_CAS TEXT(100) COLLATE NOCASE NOT NULL,
    ORG_EUS TEXT(100) COLLATE NOCASE NOT NULL
);

-- Tax concepts of the letters to the tax office, each tied to one model;
-- INDEX numbers them 1, 2, 3 ... without gaps, in the order the lists show.
CREATE TABLE DA_CONCEPTOS (
    "INDEX"  INTEGER   NOT NULL PRIMARY KEY,
    CONC_CAS TEXT(100) COLLATE NOCASE NOT NULL,
    CONC_EUS TEXT(100) COLLATE NOCASE NOT NULL,
    MODELO   TEXT(3)   COLLATE NOCASE NOT NULL
);

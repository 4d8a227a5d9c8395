-- Persons of the user database, keyed by tax identifier. Deleting or renaming
-- a person carries over to its declarant row and from there to its returns.
CREATE TABLE PERSONAS (
    NIF    TEXT(9)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    NOMBRE TEXT(40) COLLATE NOCASE
);

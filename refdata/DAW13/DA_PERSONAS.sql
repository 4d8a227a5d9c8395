-- Persons named by the letters to the tax office (taxpayers, appellants and
-- representatives), one row per tax identifier, shared by every letter that
-- names it: the last data accepted for an identifier are the ones kept.
CREATE TABLE DA_PERSONAS (
    NIF       TEXT(9)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    NOMBRE    TEXT(40) COLLATE NOCASE,
    VIA       TEXT(40) COLLATE NOCASE,
    NUMERO    TEXT(5)  COLLATE NOCASE,
    PISO      TEXT(3)  COLLATE NOCASE,
    ESCALERA  TEXT(3)  COLLATE NOCASE,
    PUERTA    TEXT(3)  COLLATE NOCASE,
    CPO       TEXT(5)  COLLATE NOCASE,
    MUNICIPIO TEXT(30) COLLATE NOCASE,
    PROVINCIA TEXT(30) COLLATE NOCASE,
    TELEFONO  TEXT(12) COLLATE NOCASE,
    EMAIL     TEXT(50) COLLATE NOCASE
);

-- Stored rectification letters, one row per letter keyed by SECUENCIA:
-- header, the persons' identifiers (their data are in DA_PERSONAS) and the
-- two free texts.
CREATE TABLE DA_RECTIFICACION (
    SECUENCIA     INTEGER NOT NULL PRIMARY KEY,
    MODELO        TEXT(3)   COLLATE NOCASE,
    CONC_IMP      TEXT(100) COLLATE NOCASE,
    EJERCICIO     INTEGER,
    PERIODO       TEXT(2)   COLLATE NOCASE,
    PER_DES       TEXT(50)  COLLATE NOCASE,
    ORGANO        TEXT(100) COLLATE NOCASE,
    CON_NIF       TEXT(9)   COLLATE NOCASE,
    REP_NIF       TEXT(9)   COLLATE NOCASE,
    ALEGACION     TEXT      COLLATE NOCASE,
    DOCUMENTACION TEXT      COLLATE NOCASE
);

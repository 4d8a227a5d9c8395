-- Stored appeals for reconsideration, one row per letter keyed by SECUENCIA:
-- the appealed act, the suspension request (guarantee boxes "S"/"N"), the
-- persons' identifiers (their data are in DA_PERSONAS), the appellant's bank
-- account and the two free texts.
CREATE TABLE DA_RECURSO (
    SECUENCIA     INTEGER NOT NULL PRIMARY KEY,
    MODELO        TEXT(3)   COLLATE NOCASE,
    CONC_IMP      TEXT(100) COLLATE NOCASE,
    EJERCICIO     INTEGER,
    PERIODO       TEXT(2)   COLLATE NOCASE,
    PER_DES       TEXT(50)  COLLATE NOCASE,
    ORGANO        TEXT(100) COLLATE NOCASE,
    NUM_LIQ       TEXT(20)  COLLATE NOCASE,
    IMPORTE       NUMERIC,
    LIQ_ING_DEV   TEXT(1)   COLLATE NOCASE,
    PROV_APRE     TEXT(1)   COLLATE NOCASE,
    EMBARGOS      TEXT(1)   COLLATE NOCASE,
    VALORACION    TEXT(1)   COLLATE NOCASE,
    COMPENSA      TEXT(1)   COLLATE NOCASE,
    SANCION       TEXT(1)   COLLATE NOCASE,
    OTROS         TEXT(1)   COLLATE NOCASE,
    DEPOSITO      TEXT(1)   COLLATE NOCASE,
    AVAL          TEXT(1)   COLLATE NOCASE,
    FIANZA        TEXT(1)   COLLATE NOCASE,
    SEGURO        TEXT(1)   COLLATE NOCASE,
    CON_NIF       TEXT(9)   COLLATE NOCASE,
    REP_NIF       TEXT(9)   COLLATE NOCASE,
    CODENT        TEXT(4)   COLLATE NOCASE,
    CODSUC        TEXT(4)   COLLATE NOCASE,
    DIGCON        TEXT(2)   COLLATE NOCASE,
    NUMCTA        TEXT(10)  COLLATE NOCASE,
    ALEGACION     TEXT      COLLATE NOCASE,
    DOCUMENTACION TEXT      COLLATE NOCASE
);

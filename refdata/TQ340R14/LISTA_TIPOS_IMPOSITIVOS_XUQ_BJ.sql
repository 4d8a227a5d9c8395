-- Tax rates by code "T" + the rate in thousandths of a percent (six digits);
-- RECARGO and RECARGO2 are the surcharge rates allowed with each rate
-- (T000000 in RECARGO: the rate carries no surcharge).
CREATE TABLE LISTA_TIPOS_IMPOSITIVOS_XUQ_BJ (
    CODIGO      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (CODIGO GLOB 'T[0-9][0-9][0-9][0-9][0-9][0-9]'),
    DESCRIPCION TEXT COLLATE NOCASE NOT NULL,
    RECARGO     TEXT COLLATE NOCASE NOT NULL,
    RECARGO2    TEXT COLLATE NOCASE NOT NULL
);

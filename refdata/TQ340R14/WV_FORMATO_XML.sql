-- Element definitions of the internet filing file: one row per element of
-- each record kind TIPO_REG (RC control section, R0 header, RI and RP the
-- identification and detail parts of each declaration), written in ORDEN.
-- Every column is read as text by the transmission file generator.
CREATE TABLE WV_FORMATO_XML (
    TIPO_REG   TEXT(10)  COLLATE NOCASE NOT NULL,
    ORDEN      INTEGER   NOT NULL,
    NOMBRE     TEXT(40)  COLLATE NOCASE NOT NULL,
    CONTADOR   TEXT(10)  COLLATE NOCASE NOT NULL DEFAULT '0',
    VALOR      TEXT(255) COLLATE NOCASE,
    OBJETO     TEXT(30)  COLLATE NOCASE,
    PROPIEDAD  TEXT(40)  COLLATE NOCASE,
    IMPRIMIBLE TEXT(1)   COLLATE NOCASE,
    TRATABLE   TEXT(1)   COLLATE NOCASE,
    TIPO_DATO  TEXT(10)  COLLATE NOCASE,
    LONGITUD   TEXT(10)  COLLATE NOCASE NOT NULL DEFAULT '0',
    TABLA      TEXT(40)  COLLATE NOCASE,
    FTO        TEXT(20)  COLLATE NOCASE,
    BILING     TEXT(1)   COLLATE NOCASE,
    GENERABLE  TEXT(1)   COLLATE NOCASE,
    PRIMARY KEY (ORDEN),
    UNIQUE (TIPO_REG, NOMBRE)
);

-- The columns of the presentation manager's list of returns, in the order
-- ORDEN: the column of the returns query in each language, type (STR text,
-- else a number), printed width, alignment (I, D, C), titles, descriptions,
-- display format (IMPORTE for amounts), shown, sortable, initial sort place.
CREATE TABLE PRESENTACION_CAMPOS (
    CAMPO           TEXT(50)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    ORDEN           INTEGER   NOT NULL,
    TIPO            TEXT(10)  COLLATE NOCASE NOT NULL,
    LONGITUD        INTEGER   NOT NULL,
    ALINEACION      TEXT(1)   COLLATE NOCASE,
    CAMPO_TABLA_CAS TEXT(100) COLLATE NOCASE,
    CAMPO_TABLA_EUS TEXT(100) COLLATE NOCASE,
    TIT_CAS         TEXT(100) COLLATE NOCASE,
    TIT_EUS         TEXT(100) COLLATE NOCASE,
    DES_CAS         TEXT(255) COLLATE NOCASE,
    DES_EUS         TEXT(255) COLLATE NOCASE,
    FORMATEO        TEXT(20)  COLLATE NOCASE,
    VISIBLE         TEXT(1)   COLLATE NOCASE,
    ORDEN_INICIAL   INTEGER   NOT NULL DEFAULT 0,
    ORDENABLE       TEXT(1)   COLLATE NOCASE
);

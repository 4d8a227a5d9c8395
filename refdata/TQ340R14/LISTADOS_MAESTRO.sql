-- The invoice listings of the books: one row per listing with its book
-- object, whether it is offered for the IGIC variant too, its title in both
-- languages and the queries of the tax rates of its totals (run on the
-- return's book database; empty for a listing without totals).
CREATE TABLE LISTADOS_MAESTRO (
    LISTADO               TEXT(20)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    ORDEN                 INTEGER   NOT NULL,
    OBJETO                TEXT(30)  COLLATE NOCASE NOT NULL,
    IGIC                  TEXT(1)   COLLATE NOCASE,
    DES_CAS               TEXT(100) COLLATE NOCASE,
    DES_EUS               TEXT(100) COLLATE NOCASE,
    CONSULTA_TIPOS_NORMAL TEXT      COLLATE NOCASE,
    CONSULTA_TIPOS_IGIC   TEXT      COLLATE NOCASE
);

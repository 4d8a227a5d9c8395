-- Periods a letter may refer to. ORDEN is what a letter stores; VALOR says
-- the kind: "0" the whole year, a number above 0 a quarter, a text that is
-- not a number a month.
CREATE TABLE LISTA_PERIODOS (
    VALOR  TEXT(2)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    ORDEN  INTEGER  NOT NULL UNIQUE,
    TXTCAS TEXT(50) COLLATE NOCASE NOT NULL,
    TXTEUS TEXT(50) COLLATE NOCASE NOT NULL
);

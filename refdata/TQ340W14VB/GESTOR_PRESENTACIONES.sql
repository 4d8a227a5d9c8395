-- List of returns offered by the presentation manager's selection screen.
-- The main program never opens that screen; the table is kept for its design.
CREATE TABLE GESTOR_PRESENTACIONES (
    IDENTIFICATIVO TEXT(50) COLLATE NOCASE NOT NULL PRIMARY KEY,
    NIF            TEXT(9)  COLLATE NOCASE,
    NOMBRE         TEXT(40) COLLATE NOCASE,
    EJERCICIO      INTEGER,
    PERIODO        TEXT(2)  COLLATE NOCASE,
    TIPO           TEXT(1)  COLLATE NOCASE,
    MOTIVO         TEXT(1)  COLLATE NOCASE
);

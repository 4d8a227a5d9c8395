-- The stored queries of the user database, kept by name in Jet SQL as the
-- database layer keeps every stored query. The backup contents report runs
-- them on a backed-up copy: RESUMEN_PRESENTADOR gives the two texts of its
-- presenter line (the first declarant by NIF: its NIF and name);
-- RESUMEN_DECLARANTES gives one row per declarant with the fields of
-- COPIASEGURIDAD_CAMPOS of the reference database, in its ORDEN order.
CREATE TABLE MSysQueries (
    NAME VARCHAR(64) COLLATE NOCASE NOT NULL PRIMARY KEY,
    SQL LONGTEXT NOT NULL
);

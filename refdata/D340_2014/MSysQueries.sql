-- The stored queries of the book database, kept by name in Jet SQL as the
-- database layer keeps every stored query. Each DI_ query gives the
-- counterparts already entered in its book, once each: IDENTIFICACION is the
-- NIF for identification key 1 and the other identification otherwise.
-- "ACTUALIZACION DI_LF_OPI_IGIC" marks the current design: a book database
-- that lacks it (or any DI_ query) is rebuilt from this template.
CREATE TABLE MSysQueries (
    NAME VARCHAR(64) COLLATE NOCASE NOT NULL PRIMARY KEY,
    SQL LONGTEXT NOT NULL
);

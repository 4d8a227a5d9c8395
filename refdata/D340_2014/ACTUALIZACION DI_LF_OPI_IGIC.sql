-- Marker query of the current template design: the identification-data check
-- rebuilds a book database that lacks it (or any DI_ query).
CREATE VIEW "ACTUALIZACION DI_LF_OPI_IGIC" AS
SELECT IDENTIFICACION, COM_NOMBRE, COM_CLAVE_ID FROM DI_LF_OPI_IGIC;

<?xml version="1.0" encoding="UTF-8"?>
<!-- Diagramm - Monatswerte: one bar chart per applicable quantity over the twelve months of the
     station's monthly values. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:json="urn:tavir-quantitativ:json" exclude-result-prefixes="json">
  <xsl:include href="Diagramme.xsl"/>
  <xsl:output method="html" encoding="UTF-8"/>

  <xsl:param name="p_InitDaten"/>
  <xsl:param name="p_Dateiname"/>
  <xsl:param name="p_MsId" select="-1"/>
  <xsl:param name="p_AppDir"/>
  <xsl:param name="p_AppShortDir"/>
  <xsl:param name="p_Seitenumbruch" select="0"/>
  <xsl:param name="p_Decimal_Sep" select="','"/>
  <xsl:param name="p_Thousands_Sep" select="'.'"/>
  <xsl:param name="p_Debug" select="0"/>

  <xsl:template match="/">
    <xsl:call-template name="DiagrammSeite">
      <xsl:with-param name="inhalt">
        <xsl:call-template name="GroessenDiagramme">
          <xsl:with-param name="zeilen" select="$station/monatswerte/mw"/>
          <xsl:with-param name="zeichnen" select="'monatswerte'"/>
        </xsl:call-template>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

</xsl:stylesheet>
